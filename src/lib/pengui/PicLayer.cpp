/*
 * Keeps pictures with their opacities and blends them in list order over one shared zone. Changing
 * opacities only alters what the next redraw shows.
 */
#include "pengui/PicLayer.h"

#include "pengui/MouseClick.h"
#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"

#include <cstddef>

namespace pengui
{

void PicLayer::add_pic(Picture const& pic, float alpha)
{
	// The new layer's index is the count before the call.
	_layer_arr.push_back(PicLayerData{alpha, pic});
}

void PicLayer::set_alpha(int n, float alpha)
{
	if (is_layer(n))
	{
		_layer_arr [std::size_t(n)].alpha = alpha;
	}
}

float PicLayer::get_alpha(int n) const
{
	return is_layer(n) ? _layer_arr [std::size_t(n)].alpha : 0.0f;
}

void PicLayer::set_single_pic(int n)
{
	for (int k = 0; k < get_nbr_pic(); ++k)
	{
		// An n outside the layers hides them all.
		_layer_arr [std::size_t(k)].alpha = (k == n) ? 1.0f : 0.0f;
	}
	invalidate_all();
}

int PicLayer::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	for (PicLayerData const& layer : _layer_arr)
	{
		blit_opacity(layer.pic, zone, buf, layer.alpha);
	}
	return 0;
}

int PicLayer::mouse_click(MouseClick& msg)
{
	// Every state but a release is passed on, and only while enabled.
	if (msg.get_state() != MouseClick::MouseState_RELEASED && is_enable())
	{
		send_custom_event(0, &msg);
	}
	return 0;
}

}  // namespace pengui
