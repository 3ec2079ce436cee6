#include "mppi/host/FileNamePredicateCi.h"

#include "brn/txt/unicode/CharData.h"
#include "brn/txt/utf8/Codec8.h"

namespace mppi
{

namespace
{

// The next code point of name at pos, upper case; 0 at the end. A byte that
// does not start a valid sequence counts as itself, so every name still
// walks forward.
brn::txt::unicode::Char next_upper(const std::string& name, size_t& pos)
{
	if (pos >= name.size())
	{
		return 0;
	}
	brn::txt::unicode::Char c = 0;
	int len = 0;
	if (brn::txt::utf8::Codec8::decode_char(c, name.c_str() + pos, len) != 0 || len <= 0)
	{
		c = static_cast<unsigned char>(name[pos]);
		len = 1;
	}
	pos += size_t(len);
	return brn::txt::unicode::CharData::to_upper(c);
}

}  // namespace

int FileNamePredicateCi::compare_names(const std::string& a, const std::string& b)
{
	size_t pos_a = 0;
	size_t pos_b = 0;
	for (;;)
	{
		const brn::txt::unicode::Char ca = next_upper(a, pos_a);
		const brn::txt::unicode::Char cb = next_upper(b, pos_b);
		if (ca != cb)
		{
			return (ca < cb) ? -1 : 1;
		}
		if (ca == 0)
		{
			return 0;
		}
	}
}

bool FileNamePredicateCi::operator()(long a, long b) const
{
	const brn::util::FileDescriptor& fa = (*_list_ptr)[size_t(a)];
	const brn::util::FileDescriptor& fb = (*_list_ptr)[size_t(b)];
	if (fa.is_directory() != fb.is_directory())
	{
		return fb.is_directory();
	}
	return compare_names(fa.get_name(), fb.get_name()) < 0;
}

}  // namespace mppi
