/* dunzip32.dll: the unzip library of qmx32.
 *
 * One export, dunzip(), driven by a command block. The program fills the
 * block, calls dunzip() once to open the archive and count its items
 * (function 1), then once per item to extract or test it (function 8) or to
 * unpack it into a buffer of its own (function 9), and at the end of its run
 * once more to let the archive go (function 2). Items are numbered by their
 * position in the archive's central directory, from 0.
 *
 * Between function 1 and function 2 the library holds the archive open (for
 * reading; others may read and write it, not delete or rename it) and keeps
 * its directory; a call that finds the file changed in size or last write
 * time, or names another archive, opens and reads it anew.
 *
 * The library shows no window and never waits for a person. It reads stored
 * and deflated members, traditional (PKWARE) encryption, data descriptors,
 * archives behind a prefix (self-extractor stubs) and the members of a spanned
 * set that lie on the disk of the archive path it is given.
 *
 * Layout on x86_64 (natural alignment, pointer fields 8 bytes; blockSize must
 * hold sizeof(UnzipCommandBlock), 192):
 *
 *   offset  field                 offset  field
 *     0     blockSize               96    itemCount
 *     4     function               100    reserved4[2]
 *     8     archivePath            108    lfToCrLf
 *    16     reserved1              112    passwordGiven
 *    20     reserved2              120    password
 *    24     item                   128    nameCallback
 *    32     targetFolder           136    userData
 *    40     freshen                144    blockVersion
 *    44     update                 148    reserved5
 *    48     add                    152    outputPathCallback
 *    52     flag1                  160    reserved6[2]
 *    56     testOnly               168    memoryBuffer
 *    60     noFolders              176    bufferSize
 *    64     lookInSubfolders       180    reserved7[2]
 *    68     flag2
 *    72     progressCallback
 *    80     progressUserData
 *    88     reserved3[2]
 */
#ifndef QMX_DUNZIP_H
#define QMX_DUNZIP_H

#include <stdint.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Functions (UnzipCommandBlock.function). */
enum
{
    UNZIP_FN_COUNT = 1,    /* open the archive, count its items into itemCount */
    UNZIP_FN_CLOSE = 2,    /* the run is over: close the archive (no path needed) */
    UNZIP_FN_EXTRACT = 8,  /* extract or (testOnly) test the item */
    UNZIP_FN_TO_BUFFER = 9 /* unpack the item into memoryBuffer */
};

/* Results of dunzip(). 0 is success; 11 and 48 are soft ends. */
enum UnzipResult
{
    UNZIP_OK = 0,
    UNZIP_NO_FILES = 1,             /* unused: an empty archive counts 0 items */
    UNZIP_UNEXPECTED_END = 2,       /* a record or a member's data runs past the end of
                                      the file, or the item lies on another disk */
    UNZIP_BAD_STRUCTURE = 3,        /* no end record, a bad signature, an offset outside
                                      the file, sizes that contradict each other */
    UNZIP_NO_MEMORY = 4,            /* the heap or zlib could not have its memory */
    UNZIP_BUFFER_TOO_SMALL = 5,     /* function 9: the buffer cannot hold the item */
    UNZIP_FILE_NOT_FOUND = 9,       /* the archive path names no file */
    UNZIP_UP_TO_DATE = 11,          /* the overwrite rule left the item unwritten */
    UNZIP_INDEX_OUT_OF_BOUNDS = 25, /* no item of that number */
    UNZIP_OUTPUT_FILE = 28,         /* the output file could not be made or written, or
                                      the member's name would lead outside the target */
    UNZIP_OPEN_ARCHIVE = 29,        /* the archive exists but cannot be opened or read */
    UNZIP_TARGET_FOLDER = 32,       /* the target folder or a folder of the item's path
                                      could not be made */
    UNZIP_BAD_CRC = 39,             /* the member's data is damaged: CRC, size or deflate
                                      stream do not match */
    UNZIP_ENCRYPTED = 41,           /* strong (non-traditional) encryption */
    UNZIP_UNKNOWN_METHOD = 42,      /* neither stored nor deflated */
    UNZIP_BAD_PASSWORD = 44,        /* no password, or the check byte does not match */
    UNZIP_BUSY = 45,                /* another thread is inside dunzip() */
    UNZIP_VOLUME_ID = 46,           /* the item is a volume label */
    UNZIP_SYNTAX = 47,              /* the block is malformed (size, function, paths) */
    UNZIP_CANCELLED = 48,           /* a callback returned non-zero */
    UNZIP_DISK_FULL = 50            /* writing the output file ran out of space */
};

/* Called at the start of an item, after each piece of at most 64 KiB and at its
 * end. item is the item number, percent the share of the item done. A non-zero
 * return cancels: dunzip() removes what it wrote of the item and returns 48. */
typedef int(WINAPI* UnzipProgressCallback)(int item, int percent, void* progressUserData);

/* Asks the caller's name (at most bufferSize-1 characters) once per extract,
 * test or buffer call; the library names its caller in its debug trace. The
 * other arguments are the function, the item and zeros. Non-zero cancels (48). */
typedef int(WINAPI* UnzipNameCallback)(int function, int item, int reserved1, int reserved2, int bufferSize,
                                       char* buffer, void* userData);

/* Called with the full path of an output file before it is made; the callback
 * may replace the path in the buffer (bufferSize bytes, MAX_PATH). The
 * overwrite rule is then applied to the path it leaves. Non-zero cancels (48). */
typedef int(WINAPI* UnzipOutputPathCallback)(char* path, int bufferSize);

typedef struct UnzipCommandBlock
{
    uint32_t blockSize;      /* sizeof(UnzipCommandBlock) */
    uint32_t function;       /* UNZIP_FN_... */
    const char* archivePath; /* NUL-terminated */
    uint32_t reserved1;
    uint32_t reserved2;
    int32_t item;             /* item number, from 0 */
    const char* targetFolder; /* made when missing; needed unless testing */
    int32_t freshen;          /* write only over an existing, older file */
    int32_t update;           /* write a missing file, or over an older one */
    int32_t add;              /* write always, replacing an existing file */
    int32_t flag1;            /* no effect */
    int32_t testOnly;         /* function 8: decode and check, write nothing */
    int32_t noFolders;        /* drop the member's folders: the file lands in
                                      the target folder itself */
    int32_t lookInSubfolders; /* no effect: items are chosen by number */
    int32_t flag2;            /* no effect */
    UnzipProgressCallback progressCallback;
    void* progressUserData;
    uint32_t reserved3[2];
    uint32_t itemCount; /* function 1 fills it */
    uint32_t reserved4[2];
    int32_t lfToCrLf;      /* function 8: LF becomes CR LF in text members */
    int32_t passwordGiven; /* password is used only when this is non-zero */
    const char* password;
    UnzipNameCallback nameCallback;
    void* userData;        /* passed to nameCallback */
    uint16_t blockVersion; /* 2 */
    uint32_t reserved5;
    UnzipOutputPathCallback outputPathCallback;
    uint32_t reserved6[2];
    void* memoryBuffer;  /* function 9: where the item goes */
    uint32_t bufferSize; /* function 9: its size in bytes */
    uint32_t reserved7[2];
} UnzipCommandBlock;

/* The library's build defines DUNZIP_BUILD; its users import. */
#if defined(DUNZIP_BUILD)
#define DUNZIP_API __declspec(dllexport)
#else
#define DUNZIP_API __declspec(dllimport)
#endif

DUNZIP_API int WINAPI dunzip(UnzipCommandBlock* block);

#ifdef __cplusplus
}

#include <cstddef>
#if defined(_WIN64)
static_assert(offsetof(UnzipCommandBlock, item) == 24);
static_assert(offsetof(UnzipCommandBlock, progressCallback) == 72);
static_assert(offsetof(UnzipCommandBlock, itemCount) == 96);
static_assert(offsetof(UnzipCommandBlock, password) == 120);
static_assert(offsetof(UnzipCommandBlock, blockVersion) == 144);
static_assert(offsetof(UnzipCommandBlock, outputPathCallback) == 152);
static_assert(offsetof(UnzipCommandBlock, memoryBuffer) == 168);
static_assert(sizeof(UnzipCommandBlock) == 192);
#endif
#endif

#endif
