#pragma once

namespace brn::zgeo
{

class Constants
{
public:
	// The fallback font's PostScript name.
	static constexpr char const* _default_font_0 = "ArialUnicodeMS";

	Constants() = delete;
};

}  // namespace brn::zgeo
