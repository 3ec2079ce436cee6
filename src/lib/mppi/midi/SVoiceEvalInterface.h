#pragma once

namespace mppi
{

// What the voice allocator asks of a voice.
class SVoiceEvalInterface
{
public:
	virtual ~SVoiceEvalInterface() = default;

	// A voice that is not active is free.
	virtual bool is_active() const = 0;
	virtual bool is_key_on() const = 0;
	// How much the voice still contributes; lower is a better victim. Values of
	// 999 or more are never stolen by their activity.
	float evaluate_activity() { return do_evaluate_activity(); }

private:
	virtual float do_evaluate_activity() = 0;
};

}  // namespace mppi
