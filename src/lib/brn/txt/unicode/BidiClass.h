#pragma once

namespace brn::txt::unicode
{

// Bidirectional class, in the order of UAX #9.
enum BidiClass
{
	BidiClass_L = 0,
	BidiClass_LRE,
	BidiClass_LRO,
	BidiClass_R,
	BidiClass_AL,
	BidiClass_RLE,
	BidiClass_RLO,
	BidiClass_PDF,
	BidiClass_EN,
	BidiClass_ES,
	BidiClass_ET,
	BidiClass_AN,
	BidiClass_CS,
	BidiClass_NSM,
	BidiClass_BN,
	BidiClass_B,
	BidiClass_S,
	BidiClass_WS,
	BidiClass_ON,

	BidiClass_NBR_ELT
};

}  // namespace brn::txt::unicode
