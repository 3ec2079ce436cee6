/*
 * Draws a control in three layers, back to front: graduation, scrolling trace, screen picture. The
 * setters store a picture and raise its flag, and redraw() tests the flags, so removing a picture
 * only takes lowering its flag.
 */
#include "pengui/ScrScrollCtrlTpl.h"

#include "pengui/AlphaPicData24.h"
#include "pengui/PicData24.h"
#include "pengui/PictureDrawableTpl.h"
#include "pengui/Redraw.h"
#include "pengui/ScrScrollDispTpl.h"
#include "pengui/ctrl_fnc.h"

namespace pengui
{

template <class Disp>
void ScrScrollCtrlTpl<Disp>::do_set_graduation_pic(Picture const& pic)
{
	_graduation_pic = pic;
	_graduation_flag = true;
}

template <class Disp>
void ScrScrollCtrlTpl<Disp>::do_set_screen_pic(Picture const& pic)
{
	_screen_pic = pic;
	_screen_flag = true;
}

template <class Disp>
int ScrScrollCtrlTpl<Disp>::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const clip = local_zone(*this, msg);
	if (_graduation_flag)
	{
		_graduation_pic.blit(clip, buf);
	}
	_display.redraw(clip, buf);
	if (_screen_flag)
	{
		_screen_pic.blit(clip, buf);
	}
	return 0;
}

// The template bodies are in this source, so a further display type needs its own line here to
// link.
template class ScrScrollCtrlTpl<ScrScrollDispTpl<PictureDrawableTpl<AlphaPicData24>>>;
template class ScrScrollCtrlTpl<ScrScrollDispTpl<PictureDrawableTpl<PicData24>>>;

}  // namespace pengui
