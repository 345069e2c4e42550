// The one-time conversion of the users' rights strings from the old menu
// item names to the menu actions' names.
#pragma once

#include <QString>
#include <functional>

// The plain rights string with every entry that names an old menu item
// replaced by its action's name (upper case, closed by ";"); other entries,
// parameters ("SENHA=…", "VENDOR=…") and their order unchanged.
QString ConverteDireitos(const QString &direitos);

// Every user's stored rights converted, and the flag ASSATU set to "1", in
// one transaction; a failure rolls everything back with "Falha no
// processamento da transação atual." and is raised again.
void AtualizaCredenciaisUsuarios(const std::function<void(const QString &)> &status = {});
