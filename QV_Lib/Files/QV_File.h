#pragma once
// The abstract binary stream under every file class: an open mode, checked reading, writing
// and positioning, typed integers in a per-file byte order, length-prefixed strings and line
// reading. Concrete classes supply the six Low* operations. Every failure is thrown as a
// QV_Error with the source file "QV_Lib/Files/QV_File"; nothing returns an error code.

#include <span>
#include <string>

class QV_File {
public:
    enum : int { kModeClosed = 0, kModeRead = 1, kModeWrite = 2, kModeReadWrite = 3 };

    QV_File() = default;
    // Streams are not copied through the base; a memory file copies its bytes itself.
    QV_File(const QV_File&) = delete;
    QV_File& operator=(const QV_File&) = delete;
    virtual ~QV_File() = default;

    virtual void Open(int mode);
    virtual void Close();
    // Exactly `count` bytes, or -2008; needs the read bit (-2000).
    virtual void Read(void* buffer, int count);
    // Exactly `count` bytes, or -2010; needs the write bit (-2000).
    virtual void Write(const void* buffer, int count);
    virtual void Skip(int count);
    virtual int GetPos() const;
    virtual void SetPos(int position);
    virtual int GetSize() const;
    virtual void SetSize(int size);
    virtual bool IsEOF() const;
    // A hint that `count` more bytes will be written.
    virtual void Reserve(int count);

    // Typed values: 1, 2 or 4 bytes on the stream in the file's byte order. long and
    // unsigned long are 32-bit values on the stream.
    void WriteChar(char value);
    void WriteUChar(unsigned char value);
    void WriteShort(short value);
    void WriteUShort(unsigned short value);
    void WriteInteger(int value);
    void WriteUInteger(unsigned int value);
    void WriteLong(long value);
    void WriteULong(unsigned long value);
    char ReadChar();
    unsigned char ReadUChar();
    short ReadShort();
    unsigned short ReadUShort();
    int ReadInteger();
    unsigned int ReadUInteger();
    long ReadLong();
    unsigned long ReadULong();

    // A 4-byte length, then the bytes without terminator.
    void WriteString(const std::string& text);
    std::string ReadString();
    // The next line without its end (CR, LF or CR LF); its length in bytes, or -1 at the end.
    int ReadLine(std::string& line);

    static void ReverseShort(short& value);
    static void ReverseUShort(unsigned short& value);
    static void ReverseInteger(int& value);
    static void ReverseUInteger(unsigned int& value);
    // The low 4 bytes, as the stream holds a long; the result is their signed reading.
    static void ReverseLong(long& value);
    static void ReverseULong(unsigned long& value);

    int GetMode() const { return mMode; }
    bool IsLittleEndian() const { return mLittleEndian; }
    void SetLittleEndian(bool littleEndian) { mLittleEndian = littleEndian; }

protected:
    // The primitives of a concrete file; in the base each throws -1300.
    virtual int LowRead(void* buffer, int count);
    virtual int LowWrite(const void* buffer, int count);
    virtual int LowGetPos() const;
    virtual void LowSetPos(int position);
    virtual int LowGetSize() const;
    virtual void LowSetSize(int size);
    // Bytes the stream already holds from the position on, which Read will hand out without a
    // low-level call. Lets ReadLine scan for line ends in place; empty in the base.
    virtual std::span<const char> PeekBuffered() const;

    bool CanRead() const { return (mMode & kModeRead) != 0; }
    bool CanWrite() const { return (mMode & kModeWrite) != 0; }

    int mMode = kModeClosed;
    bool mLittleEndian = true;

private:
    void RequireOpen() const;
    template <class Unsigned>
    void WriteOrdered(Unsigned value);
    template <class Unsigned>
    Unsigned ReadOrdered();
    bool ReadByteUnlessAtEnd(char& byte);
    bool TakeLineByte(std::string& line, char byte);
    bool AppendHeldBytes(std::string& line, std::span<const char> held);
    void SkipLineFeedAfterReturn();
};
