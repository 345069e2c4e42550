// The menu actions of the persons registers (customers and suppliers, the
// persons listing, services, branches, grid colours) and their routines.
#pragma once

// Registers the actions with the frame's registry and the look-up routines
// (usp_CliDep, usp_CliRefcia, usp_ChecaDuplicidadeCliente). Called once at start-up.
void RegistraAcoesPessoas();
