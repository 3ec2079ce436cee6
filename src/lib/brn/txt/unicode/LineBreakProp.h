#pragma once

namespace brn::txt::unicode
{

// Line break class (UAX #14). The first 26 index the line pair table; the others are
// resolved by the line break algorithm itself or before it.
enum LineBreakProp
{
	LineBreakProp_OP = 0,
	LineBreakProp_CL,
	LineBreakProp_QU,
	LineBreakProp_GL,
	LineBreakProp_NS,
	LineBreakProp_EX,
	LineBreakProp_SY,
	LineBreakProp_IS,
	LineBreakProp_PR,
	LineBreakProp_PO,
	LineBreakProp_NU,
	LineBreakProp_AL,
	LineBreakProp_ID,
	LineBreakProp_IN,
	LineBreakProp_HY,
	LineBreakProp_BA,
	LineBreakProp_BB,
	LineBreakProp_B2,
	LineBreakProp_ZW,
	LineBreakProp_CM,
	LineBreakProp_WJ,
	LineBreakProp_H2,
	LineBreakProp_H3,
	LineBreakProp_JL,
	LineBreakProp_JV,
	LineBreakProp_JT,

	LineBreakProp_NBR_ELT_TABLE,

	LineBreakProp_SA = LineBreakProp_NBR_ELT_TABLE,
	LineBreakProp_SP,
	LineBreakProp_BK = 29,
	LineBreakProp_CR,
	LineBreakProp_LF,
	LineBreakProp_NL,
	LineBreakProp_CB,
	LineBreakProp_SG,
	LineBreakProp_AI,
	LineBreakProp_XX,

	LineBreakProp_NBR_ELT
};

}  // namespace brn::txt::unicode
