#pragma once

#include "synth/engine/EngineEdition.h"
#include "synth/engine/JXVarnixDsp.h"

// Plexivo Compact's engine: the Varnix keyboard starts three octaves up, the
// tempo shows three decimals, and its editor meters only the band outputs.
inline constexpr EngineEdition ENGINE_EDITION_COMPACT { 3, "%.3f", false };

// The DSP root of an edition, for entry points that construct their parts by
// type.
template <EngineEdition const& EDITION>
class JXVarnixDspEdition : public JXVarnixDsp
{
public:
	JXVarnixDspEdition() : JXVarnixDsp(EDITION) {}
};

typedef JXVarnixDspEdition<ENGINE_EDITION_COMPACT> JXVarnixDspCompact;
