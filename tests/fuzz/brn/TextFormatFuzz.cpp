#include "fuzz/Targets.h"

#include "brn/txt/out/Print.h"
#include "brn/txt/out/PrintNa.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <typeinfo>

using brn::txt::out::Print;
using brn::txt::out::PrintInterface;
using brn::txt::out::PrintNa;

namespace plx_fuzz
{

namespace
{

// Input: the format up to the first NUL, then argument records of a type
// byte, eight value bytes, a parameter count byte and that many 16-bit
// parameters, all little-endian.
class ArgReader
{
public:
	ArgReader(uint8_t const* data_ptr, size_t len) : _ptr(data_ptr), _end(data_ptr + len) {}

	bool has_more() const { return _ptr < _end; }
	uint8_t byte() { return (_ptr < _end) ? *_ptr++ : 0; }
	uint64_t word(int nbr_bytes)
	{
		uint64_t v = 0;
		for (int i = 0; i < nbr_bytes; ++i)
		{
			v |= uint64_t(byte()) << (8 * i);
		}
		return v;
	}

private:
	uint8_t const* _ptr;
	uint8_t const* _end;
};

void feed_args(PrintInterface& p, ArgReader rd, std::string const& str_arg)
{
	for (int n = 0; rd.has_more() && n < PrintInterface::MAX_NBR_ARGS + 4; ++n)
	{
		const uint8_t type = rd.byte();
		const uint64_t v = rd.word(8);
		long par[4] = {};
		const int nbr_par = rd.byte() % 5;
		for (int k = 0; k < nbr_par; ++k)
		{
			// Field widths are taken as asked: keep them to what a message
			// could ask for, or the text itself grows without bound.
			par[k] = long(int16_t(uint16_t(rd.word(2)))) % 4096;
		}
		double d = 0;
		std::memcpy(&d, &v, sizeof(d));
		switch (type % 8)
		{
		case 0: p.arg(int(v), par[0], par[1], par[2], par[3]); break;
		case 1: p.arg(long(v), par[0], par[1], par[2], par[3]); break;
		case 2: p.arg(static_cast<unsigned long long>(v), par[0], par[1], par[2], par[3]); break;
		case 3: p.arg(d, par[0], par[1], par[2], par[3]); break;
		case 4: p.arg(static_cast<long double>(d), par[0], par[1], par[2], par[3]); break;
		case 5: p.arg(str_arg.c_str(), par[0], par[1], par[2], par[3]); break;
		case 6: p.arg(reinterpret_cast<void const*>(uintptr_t(v)), par[0], par[1], par[2], par[3]); break;
		default: p.arg(typeid(PrintInterface), par[0], par[1], par[2], par[3]); break;
		}
	}
}

// Any format with any arguments: a text or nothing, NaN and infinities
// refused by the documented exception, the fixed buffer never overrun.
void run(uint8_t const* data_ptr, size_t len)
{
	const uint8_t* nul_ptr = static_cast<uint8_t const*>(std::memchr(data_ptr, 0, len));
	const size_t fmt_len = (nul_ptr != nullptr) ? size_t(nul_ptr - data_ptr) : len;
	const std::string format(reinterpret_cast<char const*>(data_ptr), fmt_len);
	const size_t rest = (nul_ptr != nullptr) ? len - fmt_len - 1 : 0;
	const ArgReader args(data_ptr + fmt_len + ((nul_ptr != nullptr) ? 1 : 0), rest);
	const std::string str_arg = format.substr(0, 40);
	// The same for widths written in the format.
	int nbr_digits = 0;
	for (const char c : format)
	{
		nbr_digits = (c >= '0' && c <= '9') ? nbr_digits + 1 : 0;
		if (nbr_digits > 4)
		{
			return;
		}
	}

	try
	{
		Print p;
		p.print(format.c_str());
		feed_args(p, args, str_arg);
		p.cat(format.c_str());
		feed_args(p, args, str_arg);
		require(long(static_cast<std::string const&>(p).size()) == p.get_string_len(), "format: length of the text");
	}
	catch (std::runtime_error const&)
	{
		// A non-finite floating-point argument.
	}

	char buf[33];
	std::memset(buf, 'x', sizeof(buf));
	try
	{
		PrintNa p(buf, 31);
		p.print(format.c_str());
		feed_args(p, args, str_arg);
	}
	catch (std::runtime_error const&)
	{
	}
	require(buf[32] == 'x', "format: the fixed buffer is not overrun");
	require(std::memchr(buf, 0, 32) != nullptr || buf[0] == 'x', "format: the fixed buffer is terminated");
}

Bytes with_args(char const* format_0, std::vector<std::pair<uint8_t, uint64_t>> const& args)
{
	Bytes b = to_bytes(format_0, std::strlen(format_0) + 1);
	for (auto const& a : args)
	{
		b.push_back(a.first);
		for (int i = 0; i < 8; ++i)
		{
			b.push_back(uint8_t(a.second >> (8 * i)));
		}
		b.push_back(0);
	}
	return b;
}

std::vector<Bytes> make_seeds()
{
	double pi = 3.14159;
	uint64_t pi_bits = 0;
	std::memcpy(&pi_bits, &pi, sizeof(pi));
	return {
		with_args("%1% of %2%", { { 0, 42 }, { 5, 0 } }),
		with_args("[%1m!rw0%] [%1m$2k%] [%2fp!%]", { { 0, 42 }, { 3, pi_bits } }),
		with_args("%1X% %2x% %3%", { { 2, 1ULL << 63 }, { 6, 0x1234 }, { 7, 0 } }),
		with_args("100%% sure %1%", { { 4, pi_bits } }),
	};
}

}  // namespace

Target const text_format { "text_format", &run, &make_seeds };

}  // namespace plx_fuzz
