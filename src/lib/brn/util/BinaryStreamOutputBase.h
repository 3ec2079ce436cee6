#pragma once

#include <cstddef>
#include <string>

namespace brn::util
{

// Writes big-endian values onto storage that a derived class provides, at its
// end or over bytes already stored. Writing cannot fail here; what a full
// storage does is the derived writer's business.
class BinaryStreamOutputBase
{
public:
	virtual ~BinaryStreamOutputBase() = default;

	unsigned char const* data() const { return do_data(); }
	size_t size() const { return do_size(); }
	bool empty() const { return do_empty(); }
	void clear() { do_clear(); }
	void write(unsigned char const* src_ptr, size_t len) { do_write(src_ptr, len); }
	void write_front(unsigned char const* src_ptr, size_t len) { do_write_front(src_ptr, len); }

	void write(unsigned char val);
	void write(signed char val);
	void write(bool val);
	void write(unsigned short val);
	void write(short val);
	void write(unsigned int val);
	void write(int val);
	void write(unsigned long long val);
	void write(long long val);
	void write(void* val);
	void write(float val);
	void write(double val);
	void write(std::string const& s);

	void overwrite(unsigned char val, size_t pos);
	void overwrite(signed char val, size_t pos);
	void overwrite(bool val, size_t pos);
	void overwrite(unsigned short val, size_t pos);
	void overwrite(short val, size_t pos);
	void overwrite(unsigned int val, size_t pos);
	void overwrite(int val, size_t pos);
	void overwrite(unsigned long long val, size_t pos);
	void overwrite(long long val, size_t pos);
	void overwrite(void* val, size_t pos);
	void overwrite(float val, size_t pos);
	void overwrite(double val, size_t pos);
	void overwrite(std::string const& s, size_t pos);
	void overwrite(unsigned char const* src_ptr, size_t len, size_t pos);

protected:
	// The bytes a block call returns stay writable until the next call on the
	// writer; do_use_block_at is only asked for bytes already stored.
	virtual unsigned char const* do_data() const = 0;
	virtual size_t do_size() const = 0;
	virtual bool do_empty() const = 0;
	virtual void do_clear() = 0;
	virtual unsigned char* do_use_append_block(size_t len) = 0;
	virtual unsigned char* do_use_block_at(size_t pos, size_t len) = 0;
	virtual void do_write(unsigned char const* src_ptr, size_t len) = 0;
	virtual void do_write_front(unsigned char const* src_ptr, size_t len) = 0;

private:
	void append_uint8(unsigned int val);
	void append_uint16(unsigned int val);
	void append_uint32(unsigned int val);
	void append_uint64(unsigned long long val);
	void put_uint8(unsigned int val, size_t pos);
	void put_uint16(unsigned int val, size_t pos);
	void put_uint32(unsigned int val, size_t pos);
	void put_uint64(unsigned long long val, size_t pos);

	static void store_uint16(unsigned char* dst_ptr, unsigned int val);
	static void store_uint32(unsigned char* dst_ptr, unsigned int val);
};

}  // namespace brn::util
