#pragma once

#include "mppi/vst2linux/main_vst2linux.hpp"

// Each edition's entry point builds its own plug-in; the exported entries
// that hosts look up are shared.
mppi::vst2::AEffect* createAEffect(mppi::vst2::HostCallback audio_master);

// Entry parameters that both editions share: the shared object's own path,
// and the X11 windows that Linux hosts hand the editor to open in.
mppi::vst2_main::EntryParam make_entry_param();
