#pragma once

#include "brn/zani/BlendMode.h"
#include "brn/zani/Primitive.h"
#include "brn/zani/TypeEnum.h"

namespace brn::zani
{

// A blend mode for what the primitive draws. Values outside the known modes
// leave the target's mode as it is.
class BlendModable
:	public virtual Primitive
{
public:
	// Applies the mode for the scope of a display; back to normal after.
	class Auto
	{
	public:
		Auto(BlendModable& aspect, GraphicContext& context);
		~Auto();
		Auto(Auto const&) = delete;
		Auto& operator=(Auto const&) = delete;

	private:
		BlendModable& _aspect;
		GraphicContext& _context;
	};

	BlendModable();
	~BlendModable() override = default;

	void pre_display(GraphicContext& context);
	void blend_mode_changed();

	TypeEnum<BlendModable, BlendMode, BlendMode_NORMAL> blend_mode;
};

}  // namespace brn::zani
