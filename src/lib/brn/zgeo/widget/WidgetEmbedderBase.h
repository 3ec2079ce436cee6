#pragma once

namespace brn::zgeo
{

// A widget whose layout waits for the end of the GUI pass.
class WidgetEmbedderBase
{
public:
	virtual ~WidgetEmbedderBase() = default;

	virtual void layout() = 0;
};

}  // namespace brn::zgeo
