#include "jx_lib/OscilloCtrl.h"

#include "pengui/AlphaPicData24.h"
#include "pengui/PicData24.h"
#include "pengui/PixBlenderAlpha.h"
#include "pengui/PixBlenderOpaque.h"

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

template class OscilloCtrl<pengui::AlphaPicData24, pengui::PixBlenderAlpha>;
template class OscilloCtrl<pengui::PicData24, pengui::PixBlenderOpaque>;

}  // namespace jx_lib
