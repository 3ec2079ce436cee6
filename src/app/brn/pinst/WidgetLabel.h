#pragma once

#include "brn/pinst/WidgetBase.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zwin/Scripture.h"

#include <memory>
#include <string>

namespace brn::task
{
class Event;
}

namespace brn::zani
{
class LayerClip;
class TextField;
}

namespace brn::pinst
{

// A fixed piece of text in one font and size, cut at the edges of its
// rectangle. It takes no input and never signals; its text is set once, at
// creation. GUI thread.
class WidgetLabel
:	public WidgetBase
{
public:
	WidgetLabel() = default;
	~WidgetLabel() override = default;

	// Create command: x, y, width, height, text, font name, font size.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	void dress(std::string const& font_name, int size);
	void layout(int x, int y, int width, int height);
	void set_text(std::string const& text);
	void show() override;

	zani::LayerClip& use_clip() const { return *_clip; }
	zani::TextField& use_text_field() const { return *_text_field; }

protected:
	void do_bind() override;

private:
	zani::AutoPrimPtr<zani::LayerClip> _clip;
	zani::AutoPrimPtr<zani::TextField> _text_field;
	// Goes first: the primitives after it.
	zwin::Scripture _text;
};

}  // namespace brn::pinst
