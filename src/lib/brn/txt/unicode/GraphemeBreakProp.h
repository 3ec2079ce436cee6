#pragma once

namespace brn::txt::unicode
{

// Grapheme cluster break property (UAX #29); the values index the grapheme pair table.
enum GraphemeBreakProp
{
	GraphemeBreakProp_OTHER = 0,
	GraphemeBreakProp_CR,
	GraphemeBreakProp_LF,
	GraphemeBreakProp_CONTROL,
	GraphemeBreakProp_EXTEND,
	GraphemeBreakProp_PREPEND,
	GraphemeBreakProp_SPACINGMARK,
	GraphemeBreakProp_L,
	GraphemeBreakProp_V,
	GraphemeBreakProp_T,
	GraphemeBreakProp_LV,
	GraphemeBreakProp_LVT,

	GraphemeBreakProp_NBR_ELT
};

}  // namespace brn::txt::unicode
