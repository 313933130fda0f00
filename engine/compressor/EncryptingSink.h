// The encrypting side of a member's output: each piece is copied, encrypted
// with the member's keys and handed on. The caller's bytes are never changed,
// so the compressor's window stays as it was for later matches.
#pragma once

#include "engine/compressor/ByteSink.h"
#include "engine/compressor/ZipCrypto.h"

#include <memory>

class CEncryptingSink : public ByteSink
{
public:
    CEncryptingSink();

    // next: where the encrypted bytes go; keys: left by MakeEncryptionHeader.
    // With no keys the bytes are handed on as they are.
    void Begin(ByteSink* next, const ZipKeys* keys);

    bool Write(const uint8_t* bytes, size_t count) override;

private:
    static constexpr size_t kScratchSize = 16384;

    ByteSink* m_next = nullptr;
    bool m_encrypt = false;
    ZipKeys m_keys;
    std::unique_ptr<uint8_t[]> m_scratch;
};
