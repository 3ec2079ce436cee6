// The second edition's plug-in: the shared engine with the edition's own
// differences, behind the edition's editor.

#include "plugin/vst_exports.h"

#include "synth/engine/JXVarnixBkg.h"
#include "synth/edition2/plugin/EngineEditionCompact.h"
#include "synth/edition2/JXVarnixGui.h"

mppi::vst2::AEffect* createAEffect(mppi::vst2::HostCallback audio_master)
{
	return mppi::vst2_main::create_aeffect<JXVarnixDspCompact, JXVarnixBkg, edition2::JXVarnixGui>(audio_master,
	                                                                                              make_entry_param());
}
