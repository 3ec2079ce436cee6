#pragma once

namespace brn::zwin
{

class GraphicContextInterface;

// What a view draws: the root of the animated primitive tree. Called on the
// video thread only.
class Primitive
{
public:
	virtual ~Primitive() = default;

	virtual void draw(GraphicContextInterface& context) = 0;
	virtual void request_invalidate_all() = 0;
};

}  // namespace brn::zwin
