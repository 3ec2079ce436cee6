#pragma once

#include "brn/zani/Primitive.h"
#include "brn/zani/TypeFloat.h"

namespace brn::zani
{

// An opacity, opaque from the first frame. A primitive no more opaque than
// 1/255 counts as invisible, so its invalidations stop at itself.
class Opacifiable
:	public virtual Primitive
{
public:
	// Sets the target's alpha for the scope of a display; leaves it at 1.
	class Auto
	{
	public:
		Auto(Opacifiable& aspect, GraphicContext& context);
		~Auto();
		Auto(Auto const&) = delete;
		Auto& operator=(Auto const&) = delete;

	private:
		Opacifiable& _aspect;
		GraphicContext& _context;
	};

	static constexpr float VISIBLE_THRESHOLD = 0.003921569f;

	Opacifiable();
	~Opacifiable() override = default;

	bool is_visible() override;
	bool was_visible() override;

	void opacity_changed();

	TypeFloat<Opacifiable> opacity;

protected:
	virtual void do_opacity_changed();
};

}  // namespace brn::zani
