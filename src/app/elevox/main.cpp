/*
 * Passes the command line to Elevox::run and exits with its result.
 */
#include "elevox/Elevox.h"

int main(int argc, char* argv[])
{
	return elevox::Elevox::run(argc, argv);
}
