#include "mppi/midi/MidiModFilter.h"

namespace mppi
{

const ModSrc& MidiModFilter::use_src(int /*index*/) const
{
	return _src;
}

ModSrc& MidiModFilter::use_src(int /*index*/)
{
	return _src;
}

}  // namespace mppi
