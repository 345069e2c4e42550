#include "purchasing/consulta/UnitCompraRecebimentoFrete.h"

#include "fiscal/nfe/Tributos.h"

#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TFormCompraRecebimentoFrete::TFormCompraRecebimentoFrete(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraRecebimentoFrete"));
    setWindowTitle(QStringLiteral("Recebimento de Compras"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Lançamento da Nota Fiscal de Transporte (Frete)."), p), 0, 0, 1, 4);
    lblEmitente = NovoPainel(p, "lblEmitente");
    lblNumeroCompra = NovoPainel(p, "lblNumeroCompra");
    lblEmissao = NovoPainel(p, "lblEmissao");
    lblValor = NovoPainel(p, "lblValor");
    edtOP = new QComboBox(p);
    edtOP->setObjectName(QStringLiteral("edtOP"));
    edtOP->addItems({QStringLiteral("0 - Por conta de Terceiros"), QStringLiteral("1 - Por conta do Emitente"),
                     QStringLiteral("2 - Por conta do Destinatário")});
    edtTransp = new QLineEdit(p);
    edtTransp->setObjectName(QStringLiteral("edtTransp"));
    edtTransp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtTransp));
    edtNomeTransp = NovoPainel(p, "edtNomeTransp");
    edtUfTransp = NovoPainel(p, "edtUfTransp");
    edtModelo = new QComboBox(p);
    edtModelo->setObjectName(QStringLiteral("edtModelo"));
    edtModelo->addItems({QStringLiteral("08"), QStringLiteral("8B"), QStringLiteral("57")});
    edtNumero = new QLineEdit(p);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtNumero));
    edtSerie = new QLineEdit(p);
    edtSerie->setObjectName(QStringLiteral("edtSerie"));
    edtSerie->setMaxLength(3);
    auto money = [p](const char *nome) {
        auto *e = new TEditNum(p);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDecimais(2);
        return e;
    };
    edtTotal = money("edtTotal");
    edtBaseICMS = money("edtBaseICMS");
    edtAliqICMS = money("edtAliqICMS");
    edtValorICMS = NovoPainel(p, "edtValorICMS");
    edtChaveCte = new QLineEdit(p);
    edtChaveCte->setObjectName(QStringLiteral("edtChaveCte"));
    edtChaveCte->setMaxLength(44);
    lblChaveCte = new QLabel(QStringLiteral("Chave de Acesso CT-e:"), p);
    auto *modelos = new QPushButton(QStringLiteral("?"), p);
    modelos->setObjectName(QStringLiteral("btnRateiaDesc"));
    int l = 1;
    const std::pair<const char *, QWidget *> compra[] = {{"Emitente:", lblEmitente}, {"Número:", lblNumeroCompra},
                                                          {"Emissão:", lblEmissao},  {"Valor:", lblValor}};
    for (const auto &[r, w] : compra) LinhaDeGrade(g, p, l++, {{QString::fromUtf8(r), {w}, 3}});
    LinhaDeGrade(g, p, l++, {{QStringLiteral("Indicador:"), {edtOP}, 3}});
    LinhaDeGrade(g, p, l++, {{QStringLiteral("Transportadora:"), {edtTransp, edtNomeTransp, edtUfTransp}}});
    LinhaDeGrade(g, p, l++, {{QStringLiteral("Modelo:"), {edtModelo, modelos}}});
    LinhaDeGrade(g, p, l++, {{QStringLiteral("Número:"), {edtNumero}}, {QStringLiteral("Série:"), {edtSerie}}});
    LinhaDeGrade(g, p, l++, {{QStringLiteral("Total:"), {edtTotal}}});
    LinhaDeGrade(g, p, l++, {{QStringLiteral("Base ICMS:"), {edtBaseICMS}}, {QStringLiteral("Alíquota:"), {edtAliqICMS}}});
    LinhaDeGrade(g, p, l++, {{QStringLiteral("Valor ICMS:"), {edtValorICMS}}});
    g->addWidget(lblChaveCte, l, 0);
    g->addWidget(edtChaveCte, l, 1, 1, 3);
    AoSairProtegido(edtTransp, [this] { edtTranspExit(); });
    AoSairProtegido(edtChaveCte, [this] { edtChaveCteExit(); });
    connect(edtModelo, &QComboBox::currentIndexChanged, this, [this] { edtModeloChange(); });
    connect(edtBaseICMS, &TEditNum::valorAlterado, this, [this] { edtBaseICMSExit(); });
    connect(edtAliqICMS, &TEditNum::valorAlterado, this, [this] { edtBaseICMSExit(); });
    connect(modelos, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnRateiaDescClick(); }); });
}

void TFormCompraRecebimentoFrete::FormShow()
{
    TFormConfRelat2::FormShow();
    const tCompraFrete c = CarregaCompraFrete(Tag(), nota_);
    lblEmitente->setText(c.fornecedor);
    lblNumeroCompra->setText(c.numero);
    lblEmissao->setText(c.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    lblValor->setText(CurrToStr2(c.valorTot));
    edtOP->setCurrentIndex(c.indicador());
    edtTotal->SetValor(nota_.total);
    if (nota_.vinculada > 0) {
        edtTransp->setText(QString::number(nota_.transportadora));
        edtNumero->setText(QString::number(nota_.numero));
        edtSerie->setText(nota_.serie);
        edtModelo->setCurrentIndex(std::max(0, edtModelo->findText(nota_.modelo)));
        edtChaveCte->setText(nota_.chave);
        edtBaseICMS->SetValor(nota_.base);
        edtAliqICMS->SetValor(nota_.aliq);
        edtTranspExit();
    }
    edtModeloChange();
    edtBaseICMSExit();
}

void TFormCompraRecebimentoFrete::edtTranspExit()
{
    const int codigo = edtTransp->text().trimmed().toInt();
    edtNomeTransp->clear();
    edtUfTransp->clear();
    if (codigo <= 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.nome, d.uf FROM cliente c LEFT JOIN cidades d ON d.codigo = c.municipio WHERE c.codigo = :c "
                                "AND c.tpcad = 'T'"),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    edtNomeTransp->setText(q.Fields(0).AsString().trimmed());
    edtUfTransp->setText(q.Fields(1).AsString().trimmed());
}

void TFormCompraRecebimentoFrete::edtModeloChange()
{
    const bool cte = edtModelo->currentText() == QLatin1String("57");
    lblChaveCte->setVisible(cte);
    edtChaveCte->setVisible(cte);
}

void TFormCompraRecebimentoFrete::edtChaveCteExit()
{
    const QString serie = SerieDaChaveCte(edtChaveCte->text());
    if (!serie.isEmpty()) edtSerie->setText(serie);
}

void TFormCompraRecebimentoFrete::edtBaseICMSExit()
{
    tNotaFreteCompra n;
    n.base = edtBaseICMS->Valor();
    n.aliq = edtAliqICMS->Valor();
    edtValorICMS->setText(CurrToStr2(ValorIcmsFrete(n)) + u' ');
}

void TFormCompraRecebimentoFrete::btnRateiaDescClick()
{
    Alo(QStringLiteral("Segue os modelos disponíveis de Nota Fiscal para Transporte/Frete:\n\n") +
        fisco_TipoDocFiscal(QString(), QStringLiteral("07;08;8B;09;10;11;26;27;57")));
}

void TFormCompraRecebimentoFrete::ProcessarRelat()
{
    VerificaEdits({edtTransp, edtNumero, edtTotal}, {QStringLiteral("Transportadora"), QStringLiteral("Número"), QStringLiteral("Total")});
    nota_.compra = Tag();
    nota_.transportadora = edtTransp->text().trimmed().toInt();
    nota_.modelo = edtModelo->currentText();
    nota_.numero = edtNumero->text().trimmed().toLongLong();
    nota_.serie = edtSerie->text().trimmed();
    nota_.total = edtTotal->Valor();
    nota_.base = edtBaseICMS->Valor();
    nota_.aliq = edtAliqICMS->Valor();
    nota_.chave = edtChaveCte->isVisibleTo(this) ? edtChaveCte->text() : QString();
    SalvarFreteCompra(nota_);
    close();
}
