/*
 * Emits the member code of one sync instance with 16 correction taps and 256 phases.
 */
#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"
#include "dsp/OscSampleSync.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

namespace dsp
{

template class OscSampleSync<OscSample<SampleData<SampleDataTplPar<8, short, 529l, 531l> >, Interpolator::CubicHermite, int>, 16, 8>;

}  // namespace dsp
