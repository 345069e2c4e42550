/*
 * Gathers a reference date and an optional filter code, runs one query from them and sends its
 * result to a totalled print. The constructor builds the fields; FormShow puts the filter back to
 * its first option, and BoxFiltroClick keeps the label, code and name boxes in step with the
 * option chosen. ProcessarRelat does the work in one pass over the shared query Dados().tQry1:
 * check, query, label the fields, print.
 */
#include "sales/analises/UnitVndItensConsumoVencido.h"
#include "sales/analises/FiltroAnaliseTela.h"

#include "finance/relatorios/ControlesRelat.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormVndItensConsumoVencido::TFormVndItensConsumoVencido(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormVndItensConsumoVencido"));
    setWindowTitle(QStringLiteral("Itens com Consumo Vencido"));
    QWidget *p = pnlCampos();
    auto [lay, f] = CorpoDeFormulario(p);
    edtData = NovoControle<TEditDate>(p, "edtData");
    f->addRow(QStringLiteral("Dt. Referência:"), edtData);
    BoxFiltro = NovaLista(p, "BoxFiltro", OpcoesFiltroConsumoVencido());
    f->addRow(QStringLiteral("Filtro:"), BoxFiltro);
    lblFiltro = NovoRotulo(p, "lblFiltro", QStringLiteral("Código:"));
    f->addRow(lblFiltro, CodigoEPainel(p, GetFiltro, "GetFiltro", 6, GetFiltroNome, "GetFiltroNome"));
    btnCtrlL = relatfinanc::BotaoFiliais(this, p);
    lay->addWidget(btnCtrlL, 0, Qt::AlignLeft);
    lay->addStretch();
    connect(BoxFiltro, &QComboBox::currentIndexChanged, this, [this] { BoxFiltroClick(); });
    AoSairProtegido(GetFiltro, [this] { GetFiltroExit(); });
    edtData->SetData(QDate::currentDate());
}

void TFormVndItensConsumoVencido::FormShow()
{
    TFormConfRelat2::FormShow();
    AtuCaptionMultiAnalise();
    btnCtrlL->setVisible(SessaoAtual().variasFiliais);
    // setCurrentIndex emits nothing when the index is already 0, so BoxFiltroClick is called
    // directly to clear a code left from an earlier use and to hide its boxes.
    BoxFiltro->setCurrentIndex(0);
    BoxFiltroClick();
}

void TFormVndItensConsumoVencido::BoxFiltroClick()
{
    const QString f = BoxFiltro->currentText().trimmed();
    lblFiltro->setText(f + QStringLiteral(":"));
    GetFiltro->clear();
    GetFiltroNome->clear();
    const bool visivel = BoxFiltro->currentIndex() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{lblFiltro, GetFiltro, GetFiltroNome}) w->setVisible(visivel);
}

void TFormVndItensConsumoVencido::GetFiltroExit()
{
    // With the first option the code box is hidden, and there is nothing to look up.
    if (!GetFiltro->isVisible()) return;
    ProcuraFiltroAnalise(BoxFiltro->currentText(), GetFiltro, GetFiltroNome);
}

void TFormVndItensConsumoVencido::ProcessarRelat()
{
    // Captions pair with edits by position, so the current filter's text is the caption given for
    // GetFiltro.
    VerificaEdits({edtData, GetFiltro}, {QStringLiteral("Data de Referência"), BoxFiltro->currentText().trimmed()});
    ParametrosConsumoVencido p;
    p.referencia = edtData->Data();
    p.filtro = BoxFiltro->currentText();
    // An empty code box converts to 0; that is the value under the first option, because
    // BoxFiltroClick clears the box on each change.
    p.codigo = GetFiltro->text().trimmed().toLongLong();
    p.nomeFiltro = GetFiltroNome->text();
    p.todasFiliais = SessaoAtual().multiAnalise;
    const ClausulaSql c = ConsultaConsumoVencido(p);
    TQuery &q = Dados().tQry1;
    if (SQL_Consulta(c.texto, c.params, &q) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    // Labels and formats go on the fields before SQL_Totaliza receives the query. FindField lets a
    // column the result does not have be passed over.
    if (TField *f = q.FindField(QStringLiteral("codoff"))) f->SetDisplayLabel(QStringLiteral("Nº Venda"));
    if (TField *f = q.FindField(QStringLiteral("data"))) {
        f->SetDisplayLabel(QStringLiteral("Data"));
        f->SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    for (const auto &[campo, titulo] : {std::pair{"codigo", "Código"}, std::pair{"nome", "Descrição"}, std::pair{"un", "Un"},
                                        std::pair{"quant", "Quantidade"}})
        if (TField *f = q.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
    SQL_Totaliza(TituloConsumoVencido(p), q, QString(), GruposConsumoVencido(p.todasFiliais, tConfig::UsaVendedor()),
                 OcultosConsumoVencido());
}
