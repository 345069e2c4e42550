/*
 * Builds the parameter window that two service reports share, and runs both. The base form
 * collects a period and an employee code; Parametros checks the period and adds the branch of the
 * session. Each derived ProcessarRelat takes that record, fetches its rows, stops when there are
 * none, loads them into the shared query tQry1 and opens the report on it. The executed services
 * report also repairs sale links before it reads, and narrows its rows by a filter of its own.
 */
#include "sales/analises/UnitVndRelatServicos.h"
#include "sales/analises/UnitRelatVndServicos.h"
#include "sales/pdv/CamposPdv.h"

#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/db/SqlErro.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormVndRelatServicosPeriodo::TFormVndRelatServicosPeriodo(QWidget *parent) : TFormConfRelat2(parent)
{
    QWidget *p = pnlCampos();
    const TCorpoDeFormulario corpo = CorpoDeFormulario(p);
    QVBoxLayout *lay = corpo.coluna;
    // Kept in a member so that a derived constructor can append rows through layoutParametros();
    // the base constructor has finished by then, so the pointer is already set.
    form_ = corpo.linhas;
    form_->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDataIni, "edtDataIni", edtDataFim, "edtDataFim"));
    form_->addRow(QStringLiteral("Funcionario: ( 0 - Todos )"),
                  relatfinanc::CodigoComNome(p, edtCodFunario, "edtCodFunario", lblNomeFunario, "lblNomeFunario"));
    lblNomeFunario->setMinimumWidth(240);
    lay->addStretch();
    AoSairProtegido(edtCodFunario, [this] { edtCodFunarioExit(); });
    edtDataIni->SetData(QDate::currentDate());
    edtDataFim->SetData(QDate::currentDate());
}

void TFormVndRelatServicosPeriodo::FormShow()
{
    TFormConfRelat2::FormShow();
    // The employee goes back to "0" whenever the form is shown, whereas this class sets the dates
    // only in its constructor. The exit handler is then called by hand so the name label matches
    // the code.
    edtCodFunario->setText(QStringLiteral("0"));
    edtCodFunarioExit();
}

void TFormVndRelatServicosPeriodo::edtCodFunarioExit()
{
    if (edtCodFunario->text().trimmed().isEmpty()) edtCodFunario->setText(QStringLiteral("0"));
    ProcuraCodigoGeral(QStringLiteral("tFunario"), edtCodFunario, lblNomeFunario);
}

ParametrosRelatServicos TFormVndRelatServicosPeriodo::Parametros()
{
    VerificaEdits({edtDataIni, edtDataFim}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    relatfinanc::ChecaPeriodo(edtDataIni, edtDataFim);
    ParametrosRelatServicos par;
    par.inicio = edtDataIni->Data();
    par.fim = edtDataFim->Data();
    par.funario = CodigoOuGeral(edtCodFunario);
    // codFilial is filled in below even when todasFiliais is true, so the branch number alone does
    // not tell whether the run is limited to it.
    par.todasFiliais = !FiltraFilialAtual();
    par.codFilial = SessaoAtual().codFilial;
    return par;
}

// ---- goal commission ------------------------------------------------------------------

TFormVndRelatComissaoMetaServicos::TFormVndRelatComissaoMetaServicos(QWidget *parent) : TFormVndRelatServicosPeriodo(parent)
{
    setObjectName(QStringLiteral("FormVndRelatComissaoMetaServicos"));
    setWindowTitle(QStringLiteral("Relatório de Comissão por Metas em Serviços"));
}

void TFormVndRelatComissaoMetaServicos::ProcessarRelat()
{
    const ParametrosRelatServicos par = Parametros();
    const QList<ComissaoMetaServico> linhas = ComissaoMetasServicos(par);
    // No return follows: the code relies on Aviso not coming back, otherwise an empty list would
    // go on to the report.
    if (linhas.isEmpty()) Aviso(QStringLiteral("Não foram encontrados dados."));
    TQuery &q = Dados().tQry1;
    CarregaComissaoMetasServicos(q, linhas);
    TFormRelatVndComissaoMetaServicos r(q, TituloComissaoMetasServicos(par.inicio, par.fim));
    r.Visualizar();
}

// ---- executed services ----------------------------------------------------------------

TFormVndRelatPerdaTempoServicos::TFormVndRelatPerdaTempoServicos(QWidget *parent) : TFormVndRelatServicosPeriodo(parent)
{
    setObjectName(QStringLiteral("FormVndRelatPerdaTempoServicos"));
    setWindowTitle(QStringLiteral("Formulário de Serviços Executados"));
    // The position in this list is cast straight to FiltroPrevisto when the report runs, so the
    // options must stay in the order of that enum.
    BoxFiltro = NovaLista(pnlCampos(), "BoxFiltro", OpcoesFiltroPrevisto());
    layoutParametros()->addRow(QStringLiteral("Filtro:"), BoxFiltro);
}

void TFormVndRelatPerdaTempoServicos::ProcessarRelat()
{
    const ParametrosRelatServicos par = Parametros();
    // finished orders that lost their sale are linked again first; a
    // failure is told and the report goes on
    try {
        // Only ESqlErro is caught, so another kind of exception ends the run before any row is
        // read.
        ReparaVinculoVendaServicos(par.inicio, par.fim);
    } catch (const ESqlErro &e) {
        MsgAlerta(e.texto());
    }
    const int servCtrl = tConfig::ServCtrl();
    // A combo box with nothing selected gives index -1, which std::max turns into 0, the first
    // filter.
    const QList<FracaoServico> linhas =
        ServicosExecutados(par, static_cast<FiltroPrevisto>(std::max(0, BoxFiltro->currentIndex())), servCtrl);
    if (linhas.isEmpty()) Aviso(QStringLiteral("Não foram encontrados dados."));
    TQuery &q = Dados().tQry1;
    CarregaServicosExecutados(q, linhas);
    TFormRelatVndPerdaTempoServico r(q, TituloServicosExecutados(par.inicio, par.fim, BoxFiltro->currentText()), servCtrl == 2);
    r.Visualizar();
}
