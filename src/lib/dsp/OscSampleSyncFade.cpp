/*
 * Emits the member code of one crossfade instance, for including files to link against.
 */
#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"
#include "dsp/OscSampleSyncFade.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

namespace dsp
{

template class OscSampleSyncFade<OscSample<SampleData<SampleDataTplPar<8, short, 529l, 531l> >, Interpolator::CubicHermite, int> >;

}  // namespace dsp
