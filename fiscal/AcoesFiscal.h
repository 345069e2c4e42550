// The fiscal library's start-up: its menu actions, its database routines and
// the hooks it installs in the libraries below it.
#pragma once

void RegistraAcoesFiscal();
