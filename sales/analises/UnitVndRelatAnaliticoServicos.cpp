/*
 * Builds a service sales report screen on top of the period report form, adding customer, service,
 * model and status filters to the parameters the base already collects. The constructor creates
 * the extra controls, and leaving a code field runs a lookup that works on that code and the name
 * label beside it. ProcessarRelat joins the base parameters with the extra ones, runs the query,
 * and then prepares its fields in place before passing the same query on to SQL_Totaliza. Captions
 * have to be set before widths, since the widths are computed from them.
 */
#include "sales/analises/UnitVndRelatAnaliticoServicos.h"

#include "sales/documento/AnaliticoServicos.h"
#include "sales/pdv/CamposPdv.h"

#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

TFormVndRelatAnaliticoServicos::TFormVndRelatAnaliticoServicos(QWidget *parent) : TFormVndRelatServicosPeriodo(parent)
{
    setObjectName(QStringLiteral("FormVndRelatAnaliticoServicos"));
    setWindowTitle(QStringLiteral("Relatório de Venda Analítica por Serviço"));
    QWidget *p = pnlCampos();
    // The rows go into the form layout the base constructor has already built, so the positions
    // used below count from its existing rows.
    QFormLayout *f = layoutParametros();
    // the customer between the period and the executor; service, model and status after them
    const auto codigo = [&](int linha, QLabel *&rotulo, const char *nomeRotulo, const QString &texto, QLineEdit *&edt,
                            const char *nomeEdt, QLabel *&nome, const char *nomeNome) {
        rotulo = NovoRotulo(p, nomeRotulo, texto);
        f->insertRow(linha, rotulo, relatfinanc::CodigoComNome(p, edt, nomeEdt, nome, nomeNome));
        rotulo->setBuddy(edt);
        nome->setMinimumWidth(240);
        edt->setText(QStringLiteral("0"));
        nome->setText(QStringLiteral(" Geral"));
    };
    codigo(1, lblCliente, "lblCliente", QStringLiteral("Cliente: ( 0 - Todos )"), edtCodCliente, "edtCodCliente", lblNomeCliente,
           "lblNomeCliente");
    // Row -1 is out of range for QFormLayout, which then appends the row at the end, so these
    // calls appear in the order written.
    codigo(-1, lblServico, "lblServico", QStringLiteral("Serviço: ( 0 - Todos )"), edtCodServico, "edtCodServico", lblNomeServico,
           "lblNomeServico");
    codigo(-1, lblModelo, "lblModelo", QStringLiteral("Animais: ( 0 - Todos)"), edtCodModelo, "edtCodModelo", lblNomeModelo,
           "lblNomeModelo");
    boxStatus = NovaLista(p, "boxStatus", OpcoesStatusServicos());
    f->addRow(QStringLiteral("Status:"), boxStatus);
    AoSairProtegido(edtCodCliente, [this] { edtCodClienteExit(); });
    AoSairProtegido(edtCodServico, [this] { edtCodServicoExit(); });
    AoSairProtegido(edtCodModelo, [this] { edtCodModeloExit(); });
}

void TFormVndRelatAnaliticoServicos::FormShow()
{
    TFormVndRelatServicosPeriodo::FormShow();
    AtuCaptionMultiAnalise();
    // Chosen again at each show from the configuration; the caption given in the constructor is
    // only the starting text.
    lblModelo->setText(tConfig::ServCtrl() == 1 ? QStringLiteral("Automóveis: ( 0 - Todos )") : QStringLiteral("Animais: ( 0 - Todos)"));
}

void TFormVndRelatAnaliticoServicos::edtCodClienteExit() { ProcuraCodigoGeral(QStringLiteral("tPessoa"), edtCodCliente, lblNomeCliente); }

void TFormVndRelatAnaliticoServicos::edtCodServicoExit() { ProcuraCodigoGeral(QStringLiteral("tServico"), edtCodServico, lblNomeServico); }

void TFormVndRelatAnaliticoServicos::edtCodModeloExit() { ProcuraCodigoGeral(QStringLiteral("tItemSeTipo"), edtCodModelo, lblNomeModelo); }

void TFormVndRelatAnaliticoServicos::ProcessarRelat()
{
    const ParametrosRelatServicos base = Parametros();
    ParametrosAnaliticoServicos par;
    par.inicio = base.inicio;
    par.fim = base.fim;
    par.funario = base.funario;
    par.todasFiliais = base.todasFiliais;
    par.cliente = CodigoOuGeral(edtCodCliente);
    par.servico = CodigoOuGeral(edtCodServico);
    par.modelo = CodigoOuGeral(edtCodModelo);
    // The status travels as the displayed text, not as an index, so rewording an option changes
    // what the query builder receives.
    par.status = boxStatus->currentText();
    TQuery &q = Dados().tQry1;
    // An empty result only raises the notice; the steps below still run on the query with no rows.
    if (SQL_Consulta(MontaAnaliticoServicos(par), &q) == 0) Aviso(QStringLiteral("Não foram encontrados dados."));
    const QString f1 = RotuloFracaoServico(1), f2 = RotuloFracaoServico(2);
    const QString comanda = tConfig::NomeComanda();
    RotulaCampos(q, {{"codigo", "Código OS"}, {"placa", "Placa"}, {"modelo", "Modelo"}, {"emissao", "Emissão"}, {"previsto", "Previsto"},
                     {"codprod", "Cód. Serviço"}, {"servico", "Serviço"}});
    const struct { const char *campo; QString rotulo; } rotulos[] = {
        {"comanda", comanda.isEmpty() ? QStringLiteral("Comanda") : comanda},
        {"equipe1", QStringLiteral("Equipe ") + f1}, {"previsto1", QStringLiteral("Previsto ") + f1},
        {"equipe2", QStringLiteral("Equipe ") + f2}, {"previsto2", QStringLiteral("Previsto ") + f2}};
    // FindField may return null for a column the result lacks, so each field is tested before use.
    for (const auto &r : rotulos)
        if (TField *c = q.FindField(QString::fromLatin1(r.campo))) c->SetDisplayLabel(r.rotulo);
    // the times as day, month, hour and minute, printed as the grid shows them
    for (const char *campo : {"emissao", "previsto", "previsto1", "previsto2"})
        if (TField *c = q.FindField(QString::fromLatin1(campo)))
            c->SetOnGetText([](const TField &t) { return t.IsNull() ? QString() : t.AsDateTime().toString(QStringLiteral("dd/MM hh:mm")); });
    // widths in characters, never narrower than the caption (printed in bold)
    const struct { const char *campo; int largura; } larguras[] = {
        {"codigo", 6}, {"placa", 8}, {"servico", 29}, {"previsto1", 13}, {"previsto2", 13}, {"comanda", 8}, {"modelo", 16}, {"emissao", 13},
        {"previsto", 13}, {"codprod", 6}, {"equipe1", 15}, {"equipe2", 15}};
    // The caption length plus 3 wins when it exceeds the listed width: "Cód. Serviço" has 12
    // characters, so codprod gets 15 rather than 6, while "Previsto" gives 11 and keeps its 13.
    for (const auto &l : larguras)
        if (TField *c = q.FindField(QString::fromLatin1(l.campo))) c->SetDisplayWidth(std::max(l.largura, int(c->DisplayLabel().size()) + 3));
    OcultaCampos(q, {"itemse", "vendor", "seq", "seqexec", "posicao", "funario1", "funario2", "inicio1", "fim1", "inicio2", "fim2",
                     "temposerv", "temposerv2", "status"});
    SQL_Totaliza(QStringLiteral("Relatório Analítico de Servicos"), q);
}
