// Action records for the fixture writer's DoAction tags and button
// conditions, each with its length and operands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSwfActionWriter {
public:
    CSwfActionWriter& NextFrame() { return Code(0x04); }
    CSwfActionWriter& PrevFrame() { return Code(0x05); }
    CSwfActionWriter& Play() { return Code(0x06); }
    CSwfActionWriter& Stop() { return Code(0x07); }
    CSwfActionWriter& GotoFrame(uint16_t frame);
    CSwfActionWriter& GetURL(const std::string& url, const std::string& target);
    CSwfActionWriter& FSCommand(const std::string& command, const std::string& arg)
    {
        return GetURL("FSCommand:" + command, arg);
    }
    CSwfActionWriter& WaitForFrame(uint16_t frame, uint8_t skip);
    CSwfActionWriter& SetTarget(const std::string& target);
    CSwfActionWriter& GoToLabel(const std::string& label);
    CSwfActionWriter& Code(uint8_t code);
    CSwfActionWriter& Long(uint8_t code, const std::vector<uint8_t>& data);
    std::vector<uint8_t> Bytes() const;  // with the end action

private:
    std::vector<uint8_t> m_data;
};
