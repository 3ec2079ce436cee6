// The plug-in's exports: what a VST 2 host looks up in the shared object.

#include "synth/JXVarnixBkg.h"
#include "synth/JXVarnixDsp.h"

#include "mppi/vst2linux/main_vst2linux.hpp"

using mppi::vst2::AEffect;
using mppi::vst2::HostCallback;

AEffect* createAEffect(HostCallback audio_master);

extern "C"
{

__attribute__((visibility("default"))) AEffect* VSTPluginMain(HostCallback audio_master);
// Some Linux hosts look for the entry under this name.
__attribute__((visibility("default"))) AEffect* plexivo_main_alias(HostCallback audio_master) __asm__("main");

AEffect* VSTPluginMain(HostCallback audio_master)
{
	if (mppi::vst2_main::ask_host_version(audio_master) == 0)
	{
		return nullptr;
	}
	return createAEffect(audio_master);
}

AEffect* plexivo_main_alias(HostCallback audio_master)
{
	return VSTPluginMain(audio_master);
}

}  // extern "C"

AEffect* createAEffect(HostCallback audio_master)
{
	mppi::vst2_main::EntryParam param;
	param._so_path = mppi::vst2_main::find_own_object_path(reinterpret_cast<void const*>(&VSTPluginMain));
	return mppi::vst2_main::create_aeffect<JXVarnixDsp, JXVarnixBkg>(audio_master, param);
}
