#pragma once

#include "mppi/varnix/VarnAlgoCfgInterface.h"
#include "mppi/varnix/VarnAlgoInterface.h"
#include "mppi/varnix/VarnToolkit.h"

namespace mppi
{

// What all Varnix algorithms share: their toolkit and the two morph settings
// they read when they start a morph.
class VarnAlgoBase
:	public virtual VarnAlgoInterface
,	public virtual VarnAlgoCfgInterface
{
public:
	VarnAlgoBase() = default;
	~VarnAlgoBase() override = default;

	void set_toolkit(VarnToolkit const& toolkit) { _toolkit = toolkit; }
	void init() { do_init(); }
	// Undoes init and forgets the services.
	void restore();

	void do_set_max_morph_time(float t) override { _max_morph_time = t; }
	float do_get_max_morph_time() const override { return _max_morph_time; }
	void do_set_sensibility(float s) override { _sensibility = s; }
	float do_get_sensibility() const override { return _sensibility; }

protected:
	virtual void do_init() = 0;
	virtual void do_restore() = 0;

	VarnToolkit const& use_toolkit() const { return _toolkit; }

private:
	VarnToolkit _toolkit;
	float _max_morph_time = 1.0f;  // s
	float _sensibility = 1.0f;
};

}  // namespace mppi
