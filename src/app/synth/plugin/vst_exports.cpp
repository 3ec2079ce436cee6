// The plug-in's exports: what a VST 2 host looks up in the shared object.

#include "vst_exports.h"

#include "synth/engine/JXVarnixDsp.h"

#include "pengui/x11/DialogPresenter.h"
#include "pengui/x11/WindowImpl.h"
#include "sys/sys_linux/DesktopPresenter.h"

#include <memory>

using mppi::vst2::AEffect;
using mppi::vst2::HostCallback;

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

namespace
{

// Linux hosts hand the editor an X11 window to open in. Its menus and
// text entry use the editor's plain 8-pixel face, which both editions'
// skins carry under this name.
std::unique_ptr<pengui::Window> make_x11_window(pengui::Coord2D const& size)
{
	auto win_ptr = std::make_unique<pengui::x11::WindowImpl>(size);
	win_ptr->set_font_rsc("font_05");
	return win_ptr;
}

}  // namespace

mppi::vst2_main::EntryParam make_entry_param()
{
	// Questions and choosers show on the desktop, or in the project's own
	// window where the desktop offers none.
	static pengui::x11::DialogPresenter window_presenter;
	sys::DesktopPresenter::install(&window_presenter);
	mppi::vst2_main::EntryParam param;
	param._so_path = mppi::vst2_main::find_own_object_path(reinterpret_cast<void const*>(&VSTPluginMain));
	param._window_factory = &make_x11_window;
	param._factory_bank = JXVarnixDsp::make_factory_bank_copies(JXVarnixDsp::STATIC_BANK_NAME);
	return param;
}
