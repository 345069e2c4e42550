#include "sales/analises/UnitVndRelatAnaliticoServicos.h"

#include "sales/documento/AnaliticoServicos.h"
#include "sales/pdv/CamposPdv.h"

#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

TFormVndRelatAnaliticoServicos::TFormVndRelatAnaliticoServicos(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndRelatAnaliticoServicos"));
    setWindowTitle(QStringLiteral("Relatório de Venda Analítica por Serviço"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Data Inicial/Final:"), relatfinanc::Periodo(p, edtD1, "edtD1", edtD2, "edtD2"));
    const auto codigo = [&](QLabel *&rotulo, const char *nomeRotulo, const QString &texto, QLineEdit *&edt, const char *nomeEdt,
                            QLabel *&nome, const char *nomeNome) {
        rotulo = NovoRotulo(p, nomeRotulo, texto);
        f->addRow(rotulo, relatfinanc::CodigoComNome(p, edt, nomeEdt, nome, nomeNome));
        rotulo->setBuddy(edt);
        edt->setMaximumWidth(80);
        nome->setMinimumWidth(240);
        edt->setText(QStringLiteral("0"));
        nome->setText(QStringLiteral(" Geral"));
    };
    codigo(lblCliente, "lblCliente", QStringLiteral("Cliente: ( 0 - Todos )"), edtCodCliente, "edtCodCliente", lblNomeCliente,
           "lblNomeCliente");
    codigo(lblFunario, "lblFunario", QStringLiteral("Funcionario: ( 0 - Todos )"), edtCodFunario, "edtCodFunario", lblNomeFunario,
           "lblNomeFunario");
    codigo(lblServico, "lblServico", QStringLiteral("Serviço: ( 0 - Todos )"), edtCodServico, "edtCodServico", lblNomeServico,
           "lblNomeServico");
    codigo(lblModelo, "lblModelo", QStringLiteral("Animais: ( 0 - Todos)"), edtCodModelo, "edtCodModelo", lblNomeModelo,
           "lblNomeModelo");
    boxStatus = NovaLista(p, "boxStatus", OpcoesStatusServicos());
    f->addRow(QStringLiteral("Status:"), boxStatus);
    lay->addLayout(f);
    lay->addStretch();
    AoSairProtegido(edtCodCliente, [this] { edtCodClienteExit(); });
    AoSairProtegido(edtCodFunario, [this] { edtCodFunarioExit(); });
    AoSairProtegido(edtCodServico, [this] { edtCodServicoExit(); });
    AoSairProtegido(edtCodModelo, [this] { edtCodModeloExit(); });
    edtD1->SetData(QDate::currentDate());
    edtD2->SetData(QDate::currentDate());
}

void TFormVndRelatAnaliticoServicos::FormShow()
{
    TFormConfRelat2::FormShow();
    AtuCaptionMultiAnalise();
    lblModelo->setText(tConfig::ServCtrl() == 1 ? QStringLiteral("Automóveis: ( 0 - Todos )") : QStringLiteral("Animais: ( 0 - Todos)"));
}

void TFormVndRelatAnaliticoServicos::edtCodClienteExit() { ProcuraCodigoGeral(QStringLiteral("tPessoa"), edtCodCliente, lblNomeCliente); }

void TFormVndRelatAnaliticoServicos::edtCodFunarioExit() { ProcuraCodigoGeral(QStringLiteral("tFunario"), edtCodFunario, lblNomeFunario); }

void TFormVndRelatAnaliticoServicos::edtCodServicoExit()
{
    // the look-up lists services only
    RestricaoConsulta servicos(QStringLiteral(" WHERE estoque.tipo = '09' "));
    ProcuraCodigoGeral(QStringLiteral("tEstoque"), edtCodServico, lblNomeServico);
}

void TFormVndRelatAnaliticoServicos::edtCodModeloExit() { ProcuraCodigoGeral(QStringLiteral("tItemSeTipo"), edtCodModelo, lblNomeModelo); }

void TFormVndRelatAnaliticoServicos::ProcessarRelat()
{
    VerificaEdits({edtD1, edtD2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    relatfinanc::ChecaPeriodo(edtD1, edtD2);
    ParametrosAnaliticoServicos par;
    par.inicio = edtD1->Data();
    par.fim = edtD2->Data();
    par.cliente = CodigoOuGeral(edtCodCliente);
    par.funario = CodigoOuGeral(edtCodFunario);
    par.servico = CodigoOuGeral(edtCodServico);
    par.modelo = CodigoOuGeral(edtCodModelo);
    par.status = boxStatus->currentText();
    par.todasFiliais = SessaoAtual().multiAnalise;
    TQuery &q = Dados().tQry1;
    if (SQL_Consulta(MontaAnaliticoServicos(par), &q) == 0) Aviso(QStringLiteral("Não foram encontrados dados."));
    const QString f1 = RotuloFracaoServico(1), f2 = RotuloFracaoServico(2);
    const QString comanda = tConfig::NomeComanda();
    RotulaCampos(q, {{"codigo", "Código OS"}, {"placa", "Placa"}, {"modelo", "Modelo"}, {"emissao", "Emissão"}, {"previsto", "Previsto"},
                     {"codprod", "Cód. Serviço"}, {"servico", "Serviço"}});
    const struct { const char *campo; QString rotulo; } rotulos[] = {
        {"comanda", comanda.isEmpty() ? QStringLiteral("Comanda") : comanda},
        {"equipe1", QStringLiteral("Equipe ") + f1}, {"previsto1", QStringLiteral("Previsto ") + f1},
        {"equipe2", QStringLiteral("Equipe ") + f2}, {"previsto2", QStringLiteral("Previsto ") + f2}};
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
    for (const auto &l : larguras)
        if (TField *c = q.FindField(QString::fromLatin1(l.campo))) c->SetDisplayWidth(std::max(l.largura, int(c->DisplayLabel().size()) + 3));
    OcultaCampos(q, {"itemse", "vendor", "seq", "seqexec", "posicao", "funario1", "funario2", "inicio1", "fim1", "inicio2", "fim2",
                     "temposerv", "temposerv2", "status"});
    SQL_Totaliza(QStringLiteral("Relatório Analítico de Servicos"), q);
}
