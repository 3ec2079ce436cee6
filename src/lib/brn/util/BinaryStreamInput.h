#pragma once

#include <cstddef>
#include <string>

namespace brn::util
{

// Reads big-endian values from a byte range the caller owns and keeps alive.
// A failed read or move returns Err_RANGE, logs the caller's text when one is
// given, and consumes nothing.
class BinaryStreamInput
{
public:
	static constexpr int Err_RANGE = -3994;

	BinaryStreamInput() = default;
	BinaryStreamInput(unsigned char const* data_ptr, size_t size);
	// A copy views the same bytes but starts over at position 0.
	BinaryStreamInput(BinaryStreamInput const& other);
	BinaryStreamInput& operator=(BinaryStreamInput const& other);
	virtual ~BinaryStreamInput() = default;

	unsigned char const* data() const;
	size_t size() const;
	bool empty() const { return size() == 0; }
	size_t tell() const { return _pos; }

	int seek_beg(size_t pos, char const* err);
	int seek_end(size_t off, char const* err);
	int advance(long delta, char const* err);

	int read(unsigned char& val, char const* err);
	int read(signed char& val, char const* err);
	int read(bool& val, char const* err);
	int read(unsigned short& val, char const* err);
	int read(short& val, char const* err);
	int read(unsigned int& val, char const* err);
	int read(int& val, char const* err);
	int read(unsigned long long& val, char const* err);
	int read(long long& val, char const* err);
	int read(void*& val, char const* err);
	int read(float& val, char const* err);
	int read(double& val, char const* err);
	int read(std::string& s, char const* err);
	int read(unsigned char const*& ptr, size_t len, char const* err);

private:
	int fail(char const* err) const;
	bool check_left(size_t len, char const* err, int& ret) const;
	int read_uint32(unsigned int& val, char const* err);

	unsigned char const* _data_ptr = nullptr;
	size_t _size = 0;
	size_t _pos = 0;
};

}  // namespace brn::util
