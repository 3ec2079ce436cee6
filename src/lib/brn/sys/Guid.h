#pragma once

#include <string>

namespace brn::sys
{

// 16-byte globally unique identifier, ordered as a byte-wise memory comparison.
class Guid
{
public:
	static constexpr int NBR_BYTES = 16;

	Guid();
	Guid(Guid const& other) = default;
	explicit Guid(unsigned char const (&bytes)[NBR_BYTES]);
	virtual ~Guid() = default;

	Guid& operator=(Guid const& other) = default;

	void generate();

	void get_bytes(unsigned char (&bytes)[NBR_BYTES]) const;
	void set_bytes(unsigned char const (&bytes)[NBR_BYTES]);
	unsigned char const* use_bytes() const { return _bytes; }

	bool operator==(Guid const& other) const;
	bool operator!=(Guid const& other) const;
	bool operator<(Guid const& other) const;

	std::string to_string(bool upper_case, bool dashes) const;

	// Pairs of hexadecimal digits fill the bytes from the first; "-" is skipped.
	// Bytes the text does not reach keep their values.
	void from_string(std::string const& s);

private:
	unsigned char _bytes[NBR_BYTES];
};

}  // namespace brn::sys
