/*
 * Picks OpenType features from the word edges: a glyph with only _word_start set gets init, one
 * with both edges gets isol, and liga applies to all.
 */
#include "brn/zwin/Glyph.h"

namespace brn::zwin
{

bool Glyph::has_feature(uint32_t tag) const
{
	switch (tag)
	{
	case make_tag("init"): return _word_start && !_word_end;
	case make_tag("medi"): return !_word_start && !_word_end;
	case make_tag("fina"): return _word_end && !_word_start;
	case make_tag("isol"): return _word_start && _word_end;
	case make_tag("liga"): return true;
	default: return false;
	}
}

}  // namespace brn::zwin
