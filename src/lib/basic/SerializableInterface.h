#pragma once

namespace basic
{

// An object that stores itself as a flat block of bytes inside a chunk,
// multi-byte values big-endian. Readers are given the bytes available and
// refuse to read past them (basic::Err_DATA_TRUNCATED or their own code),
// leaving the object as it was.
class SerializableInterface
{
public:
	SerializableInterface() = default;
	virtual ~SerializableInterface() = default;

	// Restores the object from what write_to_memory produced, reading at most
	// nbr_bytes from src. 0 on success.
	virtual int read_from_memory(const unsigned char* src, long nbr_bytes) = 0;
	// Writes exactly get_object_size() bytes at dst. 0 on success.
	virtual int write_to_memory(unsigned char* dst) const = 0;
	virtual long get_object_size() const = 0;

protected:
	SerializableInterface(SerializableInterface const&) = default;
	SerializableInterface& operator=(SerializableInterface const&) = default;
};

}  // namespace basic
