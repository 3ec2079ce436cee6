#include "jx_lib/OscilloCtrl.h"

#include "pengui/AlphaPicData24.h"
#include "pengui/PicData24.h"
#include "pengui/PixBlenderAlpha.h"
#include "pengui/PixBlenderOpaque.h"
#include "pengui/ShowObject.h"

namespace jx_lib
{

template <class PD, class PB>
OscilloCtrl<PD, PB>::OscilloCtrl(pengui::Coord2D const& size)
:	Inherited(size, pengui::Rect(-10, -10, 10, 10))
{
	_renderer.set_scrolling_dev(Inherited::use_display());
}

template <class PD, class PB>
void OscilloCtrl<PD, PB>::refresh_display()
{
	if (_renderer.update_display())
	{
		Inherited::refresh_display();
	}
}

// Out of sight, a resting trace only counts its columns; they are drawn
// as the scope shows again.
template <class PD, class PB>
int OscilloCtrl<PD, PB>::show_object(pengui::ShowObject& msg)
{
	if (_renderer.defer_drawing(! msg.is_shown()))
	{
		Inherited::refresh_display();
	}
	return Inherited::show_object(msg);
}

template class OscilloCtrl<pengui::AlphaPicData24, pengui::PixBlenderAlpha>;
template class OscilloCtrl<pengui::PicData24, pengui::PixBlenderOpaque>;

}  // namespace jx_lib
