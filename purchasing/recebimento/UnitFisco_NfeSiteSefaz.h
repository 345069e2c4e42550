// "Consulta NF-e": a supplier's note taken from the national portal's
// complete consultation without a browser inside the program. The person
// opens the portal in the system's browser, consults the key there and
// saves the result page; this screen checks the key, reads the saved page
// and has it turned into "nf.xml" in the temporary folder.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormFisco_nfeSiteSefaz : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_nfeSiteSefaz(QWidget *parent = nullptr);

    bool sucesso = false;
    QString arquivoXml;

    void NovaConsulta();
    void PegarHTML();
    void btnAbrirPortalClick();
    void btnArquivoClick();

    QLineEdit *edtChaveNFe, *edtArquivoPagina;

protected:
    void FormShow() override;
    void ProcessarRelat() override { PegarHTML(); }
};
