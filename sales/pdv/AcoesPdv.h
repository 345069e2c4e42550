// Start-up of the point-of-sale reports of the back office: the daily sales
// summary, the cash-register audit, the audit listings, the transactions by
// operator and the cash movement of a register, each on its menu action.
#pragma once

void RegistraAcoesPdv();
