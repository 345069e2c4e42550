/*
 * Holds the process-wide set of hooks, built on first use.
 */
#include "fiscal/nfe/GanchosNf.h"

tGanchosNf &GanchosNf()
{
    static tGanchosNf g;
    return g;
}
