#include "dsp/SampleMipMapper.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SplLoadMonoData.h"

namespace dsp
{

// The library's one shape of sample data.
template class SplLoadMonoData<SampleData<SampleDataTplPar<8, short, 529l, 531l> > >;
template class SampleMipMapper<SampleData<SampleDataTplPar<8, short, 529l, 531l> > >;

}  // namespace dsp
