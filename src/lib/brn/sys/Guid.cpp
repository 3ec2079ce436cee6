#include "brn/sys/Guid.h"

#include "brn/txt/out/PrintNa.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace brn::sys
{

namespace
{

// Value of one hexadecimal digit; anything else counts as 0 so that a stray
// character neither stops the parse nor shifts the following pairs.
int hex_digit_val(char c)
{
	if (c >= '0' && c <= '9')
	{
		return c - '0';
	}
	if (c >= 'a' && c <= 'f')
	{
		return c - 'a' + 10;
	}
	if (c >= 'A' && c <= 'F')
	{
		return c - 'A' + 10;
	}
	return 0;
}

}  // namespace

Guid::Guid()
:	_bytes {}
{
}

Guid::Guid(unsigned char const (&bytes)[NBR_BYTES])
{
	set_bytes(bytes);
}

void Guid::generate()
{
	unsigned char tmp[NBR_BYTES];
	size_t filled = 0;
	while (filled < sizeof(tmp))
	{
		const ssize_t ret = getrandom(tmp + filled, sizeof(tmp) - filled, 0);
		if (ret < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			throw std::runtime_error("brn::sys::Guid::generate(): Cannot read the random source.");
		}
		filled += static_cast<size_t>(ret);
	}
	// Random UUID layout: version 4 in the high nibble of byte 6, variant 10xx in byte 8.
	tmp[6] = static_cast<unsigned char>((tmp[6] & 0x0F) | 0x40);
	tmp[8] = static_cast<unsigned char>((tmp[8] & 0x3F) | 0x80);
	set_bytes(tmp);
}

void Guid::get_bytes(unsigned char (&bytes)[NBR_BYTES]) const
{
	std::memcpy(bytes, _bytes, sizeof(_bytes));
}

void Guid::set_bytes(unsigned char const (&bytes)[NBR_BYTES])
{
	std::memcpy(_bytes, bytes, sizeof(_bytes));
}

bool Guid::operator==(Guid const& other) const
{
	return std::memcmp(_bytes, other._bytes, sizeof(_bytes)) == 0;
}

bool Guid::operator!=(Guid const& other) const
{
	return !(*this == other);
}

bool Guid::operator<(Guid const& other) const
{
	return std::memcmp(_bytes, other._bytes, sizeof(_bytes)) < 0;
}

std::string Guid::to_string(bool upper_case, bool dashes) const
{
	char const* const format = upper_case ? "%1m2rw0X%" : "%1m2rw0x%";
	std::string s;
	s.reserve(NBR_BYTES * 2 + 4);
	for (int pos = 0; pos < NBR_BYTES; ++pos)
	{
		char txt[2 + 1];
		txt::out::PrintNa out(txt, 2);
		out.print(format).arg(static_cast<unsigned int>(_bytes[pos]));
		s += txt;
		if (dashes && (pos == 3 || pos == 5 || pos == 7 || pos == 9))
		{
			s += '-';
		}
	}
	return s;
}

void Guid::from_string(std::string const& s)
{
	const size_t len = s.size();
	size_t i = 0;
	int k = 0;
	// Bounded by the 16 bytes held: further pairs are ignored.
	while (k < NBR_BYTES)
	{
		while (i < len && s[i] == '-')
		{
			++i;
		}
		// A last digit without its partner is dropped rather than half-stored.
		if (i + 1 >= len)
		{
			break;
		}
		const int high = hex_digit_val(s[i]);
		const int low = hex_digit_val(s[i + 1]);
		_bytes[k] = static_cast<unsigned char>(high * 16 + low);
		i += 2;
		++k;
	}
}

}  // namespace brn::sys
