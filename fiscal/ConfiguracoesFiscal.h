// The settings the fiscal screens and the NF-e exchange read, for the settings registry.
#pragma once

void RegistraConfiguracoesFiscal();
