#pragma once

#include "brn/zani/Opacifiable.h"
#include "brn/zani/TypeString.h"
#include "brn/zgeo/Rect.h"

namespace brn::zgeo
{

class AspectWidget;

// A label over the tool-tip picture of the widget aspect in force, in the
// overlay plane. Video thread, but for the label's setters.
class PrimToolTip
:	public virtual zani::Primitive
,	public zani::Opacifiable
{
public:
	static constexpr float FONT_SIZE = 10;
	// Narrower than this, the plain picture replaces the nine-slice one.
	static constexpr float MIN_SPRUNG_WIDTH = 61;

	PrimToolTip();
	~PrimToolTip() override = default;

	// The box around a label of that width.
	static Rect compute_box(float label_width);
	static bool is_sprung(float box_width) { return box_width >= MIN_SPRUNG_WIDTH; }
	// The innermost widget aspect on the context's stack, or null.
	static AspectWidget* find_aspect(zani::GraphicContext& context);

	// Video thread.
	void label_changed();
	void display(zani::GraphicContext& context) override;

	zani::TypeString<PrimToolTip> label;
};

}  // namespace brn::zgeo
