#pragma once

#include "pengui/OscilloRendererTpl.h"
#include "pengui/PictureDrawableTpl.h"
#include "pengui/ScrScrollCtrlTpl.h"
#include "pengui/ScrScrollDispTpl.h"

namespace jx_lib
{

// One scrolling scope: the renderer reads its probe and draws into the
// control's own display each time the control is refreshed. PD: the picture
// data of the display, PB: the pixel blender of the trace. Instantiated in
// OscilloCtrl.cpp.
template <class PD, class PB>
class OscilloCtrl
:	public pengui::ScrScrollCtrlTpl<pengui::ScrScrollDispTpl<pengui::PictureDrawableTpl<PD>>>
{
public:
	typedef pengui::ScrScrollCtrlTpl<pengui::ScrScrollDispTpl<pengui::PictureDrawableTpl<PD>>> Inherited;

	// size: the visible part; the display keeps room around it for the trace.
	explicit OscilloCtrl(pengui::Coord2D const& size);
	~OscilloCtrl() override = default;

	// Draws what the probe saw since the last refresh, then redraws; a trace
	// at rest leaves the control as it is.
	void refresh_display() override;

	// The probe, the trace's look and the buffers; the probe is not owned.
	pengui::OscilloRendererInterface& use_renderer() { return _renderer; }

protected:
	int show_object(pengui::ShowObject& msg) override;

private:
	pengui::OscilloRendererTpl<PB> _renderer;
};

}  // namespace jx_lib
