#include "brn/txt/utf8/conv_fnc.h"

#include "brn/txt/utf8/Codec8.h"

namespace brn::txt::unicode
{

int conv_utf8_to_unicode(String& dst, char const* src_ptr)
{
	if (src_ptr == nullptr)
	{
		return 0;
	}
	// The codec stops at a NUL inside a sequence, so no byte past the end is read.
	while (*src_ptr != '\0')
	{
		Char c = 0;
		int len = 0;
		const int ret_val = utf8::Codec8::decode_char(c, src_ptr, len);
		if (ret_val != 0)
		{
			return ret_val;
		}
		dst.push_back(c);
		src_ptr += len;
	}
	return 0;
}

}  // namespace brn::txt::unicode
