/*
 * Emits the member code of one head instance, for including files to link against.
 */
#include "dsp/OscSampleHead.h"
#include "dsp/Interpolator.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

namespace dsp
{

template class OscSampleHead<SampleData<SampleDataTplPar<8, short, 529l, 531l> >, Interpolator::CubicHermite, int>;

}  // namespace dsp
