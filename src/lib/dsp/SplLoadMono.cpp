/*
 * Attaches the factory to the generic loader during construction, before any process().
 */
#include "dsp/SplLoadMono.h"

namespace dsp
{

SplLoadMono::SplLoadMono(int nbr_ports, basic::BkgLoadObjFactoryInterface& factory)
:	_loader(nbr_ports)
,	_factory(factory)
{
	_loader.attach_loader_factory(_factory);
}

}  // namespace dsp
