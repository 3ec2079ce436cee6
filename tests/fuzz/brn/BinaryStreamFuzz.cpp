#include "fuzz/Targets.h"

#include "brn/util/BinaryStreamInput.h"
#include "brn/util/BinaryStreamOutputMem.h"
#include "brn/util/Date.h"

#include <cmath>
#include <string>

using brn::util::BinaryStreamInput;
using brn::util::Date;

namespace plx_fuzz
{

namespace
{

// Dates in their binary form, then every value type in turn, from any bytes:
// reads stay within the bytes, a failed read stops short, and a date
// read whole holds seconds within a minute (and prints).
void run(uint8_t const* data_ptr, size_t len)
{
	BinaryStreamInput in(data_ptr, len);
	for (int n = 0; n < 64; ++n)
	{
		const size_t pos = in.tell();
		Date d(2000, 0, 0, 0, 0, 30.0);
		if (d.read(in) != 0)
		{
			break;
		}
		require(in.tell() == pos + 16, "stream: a date takes 16 bytes");
		require(d.get_second() >= 0 && d.get_second() < 60, "stream: seconds within a minute");
		char buf[Date::PRINT_LEN + 1];
		d.print(buf);
	}

	BinaryStreamInput all(data_ptr, len);
	for (int n = 0; n < 256; ++n)
	{
		const size_t pos = all.tell();
		int ret = 0;
		switch (n % 8)
		{
		case 0: { std::string s; ret = all.read(s, nullptr); break; }
		case 1: { unsigned short v; ret = all.read(v, nullptr); break; }
		case 2: { double v; ret = all.read(v, nullptr); break; }
		case 3: { long long v; ret = all.read(v, nullptr); break; }
		case 4: { float v; ret = all.read(v, nullptr); break; }
		case 5: { bool v; ret = all.read(v, nullptr); break; }
		case 6: { unsigned char const* p = nullptr; ret = all.read(p, size_t(n), nullptr); break; }
		default: { int v; ret = all.read(v, nullptr); break; }
		}
		require(all.tell() <= len, "stream: position within the bytes");
		if (ret != 0)
		{
			// A string whose bytes do not fit and an 8-byte value with only
			// its first half stop after that field, by design.
			require(all.tell() == pos || ((n % 8 == 0 || n % 8 == 2 || n % 8 == 3) && all.tell() == pos + 4), "stream: a failed read consumes at most a whole first field");
			all.advance(1, nullptr);
		}
		if (all.tell() >= len)
		{
			break;
		}
	}
}

std::vector<Bytes> make_seeds()
{
	uint8_t block[128];
	brn::util::BinaryStreamOutputMem out(block, sizeof(block));
	Date(2001, 11, 30, 23, 59, 1.5).write(out);
	Date(1999, 4, 3, 2, 1, 59.75).write(out);
	out.write(std::string("name"));
	out.write(3.25);
	out.write(12345);
	return { to_bytes(out.data(), out.size()) };
}

}  // namespace

Target const binary_stream { "binary_stream", &run, &make_seeds };

}  // namespace plx_fuzz
