#pragma once

// The morph settings every Varnix algorithm takes from its manager.
class VarnAlgoCfgInterface
{
public:
	virtual ~VarnAlgoCfgInterface() = default;

	virtual void do_set_max_morph_time(float t) = 0;
	virtual float do_get_max_morph_time() const = 0;
	virtual void do_set_sensibility(float s) = 0;
	virtual float do_get_sensibility() const = 0;
};
