#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/Picture.h"

#include <vector>

namespace pengui
{

// A stack of pictures, each with its own opacity, drawn bottom (layer 0) to
// top. A press on it is passed to the listeners as custom event 0.
class PicLayer : public ControlInterface
{
public:
	struct PicLayerData
	{
		float alpha = 0;
		Picture pic;
	};

	PicLayer() = default;
	~PicLayer() override = default;

	// Does not invalidate.
	void add_pic(Picture const& pic, float alpha);
	int get_nbr_pic() const { return int(_layer_arr.size()); }
	// Indices of no layer are refused: nothing is set, and 0 is answered.
	// Setting does not invalidate: the caller does once it is done.
	void set_alpha(int n, float alpha);
	float get_alpha(int n) const;
	// Layer n fully shown, every other one hidden; then invalidates.
	void set_single_pic(int n);

protected:
	int redraw(Redraw& msg) override;
	int mouse_click(MouseClick& msg) override;

private:
	bool is_layer(int n) const { return n >= 0 && n < get_nbr_pic(); }

	std::vector<PicLayerData> _layer_arr;
};

}  // namespace pengui
