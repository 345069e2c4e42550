/*
 * Enters, shows and prints receipts. The dialog works in three ways: blank for a new receipt,
 * filled from the table when Tag holds a number, or prefilled through ChamadaPeloMovimento before
 * it is shown. Confirming checks the fields, saves the receipt and then prints it by the number
 * the save returned. Printing goes through TextosDoRecibo, which supplies the texts that the
 * report class places at fixed positions on one page, so it needs nothing from the dialog's
 * fields.
 */
#include "finance/management/UnitGr_RecibosReg.h"

#include "finance/management/ControlesGr.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"
#include "registers/pessoas/UnitRegCliente.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace gerencial;

TFormGr_RecibosReg::TFormGr_RecibosReg(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGr_RecibosReg"));
    setWindowTitle(QStringLiteral("Recibo"));
    setPergunta(QString());
    QWidget *p = pnlCampos();
    auto *f = new QFormLayout(p);
    f->addRow(Titulo(p, "lblTitulo", QStringLiteral("Cadastro do Recibo")));
    edtCodigo = EditDigitos(p, "edtCodigo", 9);
    // The number is never typed: it stays blank for a new receipt and is filled in by FormShow for
    // an existing one.
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Número:"), edtCodigo);
    edtData = NovoControle<TEditDate>(p, "edtData");
    f->addRow(QStringLiteral("Data:"), edtData);
    boxOp = NovaLista(p, "boxOp", {QStringLiteral("Pagar"), QStringLiteral("Receber")});
    f->addRow(QStringLiteral("Operação:"), boxOp);
    auto *h = new QHBoxLayout;
    edtResp = EditDigitos(p, "edtResp", 6);
    lblNomeResp = NovoRotulo(p, "lblNomeResp");
    h->addWidget(edtResp);
    h->addWidget(lblNomeResp, 1);
    lblResp = NovoRotulo(p, "lblResp", QStringLiteral("Fornecedor:"));
    f->addRow(lblResp, h);
    edtHistorico = NovoEdit(p, "edtHistorico", 80);
    f->addRow(QStringLiteral("Histórico:"), edtHistorico);
    edtValor = NovoControle<TEditNum>(p, "edtValor");
    edtValor->SetNegativo(false);
    f->addRow(QStringLiteral("Valor:"), edtValor);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so code that
    // sets the operation has to call boxOpClick itself to bring the label into line.
    connect(boxOp, &QComboBox::activated, this, [this] { boxOpClick(); });
    AoSair(edtResp, [this] { edtRespExit(); });
    boxOpClick();
}

// Tag decides the mode: 0 leaves the fields open for a new receipt, any other value is read as a
// receipt number and loaded. The base's FormShow runs first in both cases.
void TFormGr_RecibosReg::FormShow()
{
    TFormConfRelat2::FormShow();
    if (Tag() == 0) {
        // Today is only a default: a date handed over by the movement, or one already present, is
        // kept.
        if (!ChamadoPeloMovimento && edtData->Vazia()) edtData->SetData(QDate::currentDate());
        return;
    }
    // An existing receipt is displayed without the OK button, so it cannot be confirmed from there
    // with that button.
    Controle<QPushButton>("btnOK")->setVisible(false);
    CodigoRecibo = Tag();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT data, op, resp, valor, historico FROM recibos WHERE codigo = :c"),
                 {{QStringLiteral("c"), Tag()}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // P selects the first entry; any other stored value is shown as "Receber".
    boxOp->setCurrentIndex(q.Fields(1).AsString().trimmed().toUpper() == u"P" ? 0 : 1);
    // Has to come before the person is filled in, because boxOpClick empties the code and the
    // name.
    boxOpClick();
    edtData->SetData(q.Fields(0).AsDateTime().date());
    edtResp->setText(q.Fields(2).AsString());
    edtValor->SetValor(q.Fields(3).AsCurrency());
    edtHistorico->setText(q.Fields(4).AsString().trimmed());
    // Pads with zeros to nine digits: receipt 57 appears as 000000057.
    edtCodigo->setText(QStringLiteral("%1").arg(Tag(), 9, 10, QLatin1Char('0')));
    // Setting the text does not run the exit handler, so the name is looked up explicitly.
    edtRespExit();
    boxOp->setFocus();
}

// The same field holds a supplier or a customer depending on the operation, so a change of
// operation drops the person already entered. Anything set by code must therefore be written after
// this call.
void TFormGr_RecibosReg::boxOpClick()
{
    edtResp->clear();
    lblNomeResp->clear();
    lblResp->setText(boxOp->currentIndex() == 0 ? QStringLiteral("Fornecedor:") : QStringLiteral("Cliente:"));
}

void TFormGr_RecibosReg::edtRespExit()
{
    if (edtResp->text().trimmed().isEmpty()) {
        lblNomeResp->clear();
        return;
    }
    // The browser receives an empty cadastro unless the user's nCadCliCad parameter is S, in which
    // case it gets the customer register.
    AbreCadastro cadastro;
    if (ParametroUsuario(QStringLiteral("nCadCliCad")).trimmed().toUpper() == u"S") cadastro = CadastroDe<TFormRegCliente>();
    SQL_Browser(*Dados().Modelo(QStringLiteral("tPessoa")), edtResp->text(), QStringLiteral("CODIGO;NOME"),
                {edtResp, lblNomeResp}, cadastro);
}

void TFormGr_RecibosReg::ChamadaPeloMovimento(const QString &operacao, int resp, const QString &historico, Currency valor,
                                              const QDate &data)
{
    // Raised before the form is shown: FormShow then leaves the date alone, and ProcessarRelat
    // closes the form after one receipt.
    ChamadoPeloMovimento = true;
    // Compared literally, so any text other than "Pagar" is taken as a receivable.
    boxOp->setCurrentIndex(operacao == u"Pagar" ? 0 : 1);
    boxOpClick();
    if (resp > 0) edtResp->setText(QString::number(resp));
    // Cut to the 80 characters that edtHistorico was created with.
    edtHistorico->setText(historico.left(80));
    edtValor->SetValor(valor);
    edtData->SetData(data);
    // Done last and under ExecutaProtegido, so a failed look-up of the person leaves the other
    // fields filled. With no person (0 or less) the field stays empty for the user to complete.
    if (resp > 0) ExecutaProtegido([this] { edtRespExit(); });
}

void TFormGr_RecibosReg::ProcessarRelat()
{
    // A code whose name is still blank, for instance after a failed look-up in
    // ChamadaPeloMovimento, is looked up again before the checks.
    if (!edtResp->text().trimmed().isEmpty() && lblNomeResp->text().isEmpty()) edtRespExit();
    VerificaEdits({edtData, edtResp, edtHistorico, edtValor},
                  {QStringLiteral("Data"), QStringLiteral("Código"), QStringLiteral("Histórico"), QStringLiteral("Valor")});
    Recibo r;
    // Tag is 0 for a new receipt, so the record then carries no number of its own; the number used
    // from here on is the one GravaRecibo returns.
    r.codigo = Tag();
    // The stored operation is the first letter of the entry, P or R, which is what FormShow tests
    // when it reads the receipt back.
    r.op = boxOp->currentText().left(1);
    r.valor = edtValor->Valor();
    r.resp = StrToInt2(edtResp->text());
    r.historico = edtHistorico->text().trimmed();
    r.data = edtData->Data();
    CodigoRecibo = GravaRecibo(r, SessaoAtual().codUsuario, SessaoAtual().codFilial);
    // Printing looks the receipt up by number, so it must follow the save.
    emiteReciboRec(CodigoRecibo);
    // A receipt coming from a movement, or one opened by number, is a single task and ends here.
    // Otherwise the form is emptied for the next entry, with the label and today's date set again.
    if (ChamadoPeloMovimento || Tag() > 0) {
        close();
        return;
    }
    LimparCampos();
    boxOpClick();
    edtData->SetData(QDate::currentDate());
    FocusPrin();
}

void TFormGr_RecibosReg::emiteReciboRec(int numero)
{
    TFormRelat_Gr_ComprovanteRecibo r(TextosDoRecibo(numero));
    r.Visualizar();
}

// ---- printed receipt ---------------------------------------------------------------------------

TFormRelat_Gr_ComprovanteRecibo::TFormRelat_Gr_ComprovanteRecibo(const TextosRecibo &t)
{
    // Everything below is placed by fixed coordinates. The stub's frame runs from x = 10 to 94 and
    // the receipt's from 102 to 282, which is why the page is landscape.
    doc_.titulo = QStringLiteral("Recibo nº ") + t.numero;
    doc_.papel = RelPapel::A4();
    doc_.papel.paisagem = true;
    RelPagina pg;
    const QFont normal = RelFontePadrao(9), negrito = RelFontePadrao(9, true), grande = RelFontePadrao(13, true);
    // Places one line of text in a box 5.5 high. Texts that may need several lines, the amount in
    // words and the reference, are added directly with taller boxes instead.
    auto texto = [&](double x, double y, double w, const QString &s, const QFont &f = RelFontePadrao(9),
                     Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) { pg.itens << RelTexto(QRectF(x, y, w, 5.5), s, f, a, true); };
    // the stub, left
    const double e = 12;
    pg.itens << RelRetangulo(QRectF(e - 2, 10, 84, 150));
    texto(e, 12, 80, QStringLiteral("COMPROVANTE DE ENTREGA DE RECIBO"), negrito, Qt::AlignCenter);
    texto(e, 22, 30, QStringLiteral("RECIBO Nº"), negrito);
    texto(e + 30, 22, 48, t.numero);
    texto(e, 29, 30, QStringLiteral("VALOR:"), negrito);
    texto(e + 30, 29, 48, t.valor);
    texto(e, 36, 30, QStringLiteral("DATA:"), negrito);
    texto(e + 30, 36, 48, t.dataCurta);
    texto(e, 45, 78, t.cabecalhoCanhoto, negrito);
    texto(e, 51, 78, t.pessoaCanhoto);
    texto(e, 57, 78, t.cpfCanhoto);
    texto(e, 66, 78, QStringLiteral("A IMPORTÂNCIA DE:"), negrito);
    pg.itens << RelTexto(QRectF(e, 72, 78, 16), t.extenso, normal, Qt::AlignLeft | Qt::AlignTop, true);
    texto(e, 92, 78, QStringLiteral("REFERENTE À:"), negrito);
    pg.itens << RelTexto(QRectF(e, 98, 78, 16), t.referente, normal, Qt::AlignLeft | Qt::AlignTop, true);
    pg.itens << RelLinha(e, 140, e + 78, 140);
    texto(e, 141, 78, t.assinaturaCanhoto, normal, Qt::AlignCenter);
    texto(e, 147, 78, QStringLiteral("Assinatura"), normal, Qt::AlignCenter);
    // the receipt, right
    const double d = 104;
    pg.itens << RelRetangulo(QRectF(d - 2, 10, 180, 150));
    const QString logo = LeConfig(QStringLiteral("LogoRecibos")).trimmed();
    // A blank setting, a missing file or a picture that cannot be read just leaves the corner
    // empty; the other items do not move.
    if (!logo.isEmpty() && QFile::exists(logo)) {
        const QImage img(logo);
        if (!img.isNull()) pg.itens << RelImagem(QRectF(d, 12, 40, 18), img);
    }
    texto(d + 44, 14, 90, QStringLiteral("RECIBO DE PAGAMENTO"), grande, Qt::AlignCenter);
    texto(d + 136, 13, 40, QStringLiteral("Nº RECIBO:"), negrito);
    texto(d + 136, 19, 40, t.numero);
    texto(d + 136, 25, 40, QStringLiteral("VALOR:"), negrito);
    texto(d + 136, 31, 40, t.valor);
    texto(d, 42, 30, QStringLiteral("Recebemos de:"), negrito);
    texto(d + 30, 42, 100, t.recebemosDe);
    texto(d + 130, 42, 20, QStringLiteral("CPF/CNPJ:"), negrito);
    texto(d + 150, 42, 28, t.cpfRecebemosDe);
    texto(d, 50, 36, QStringLiteral("A importância de:"), negrito);
    // The box is 11 high and ends at 61, just above the next caption at 63; a taller one would run
    // into it.
    pg.itens << RelTexto(QRectF(d + 36, 50, 140, 11), t.extenso, normal, Qt::AlignLeft | Qt::AlignTop, true);
    texto(d, 63, 36, QStringLiteral("Referente à:"), negrito);
    pg.itens << RelTexto(QRectF(d + 36, 63, 140, 11), t.referente, normal, Qt::AlignLeft | Qt::AlignTop, true);
    texto(d, 78, 176, QStringLiteral("Para maior clareza, firmamos o presente."));
    texto(d, 88, 176, t.linhaData, normal, Qt::AlignRight | Qt::AlignVCenter);
    texto(d, 100, 22, QStringLiteral("Emitente:"), negrito);
    texto(d + 22, 100, 100, t.emitente);
    texto(d + 124, 100, 14, QStringLiteral("CNPJ:"), negrito);
    texto(d + 138, 100, 40, t.cnpjEmitente);
    texto(d, 107, 22, QStringLiteral("Endereço:"), negrito);
    texto(d + 22, 107, 154, t.endereco1);
    texto(d + 22, 113, 154, t.endereco2);
    pg.itens << RelLinha(d + 60, 140, d + 170, 140);
    texto(d + 30, 141, 28, QStringLiteral("Assinatura:"), negrito, Qt::AlignRight | Qt::AlignVCenter);
    // The page is added once it is complete, since the document receives the items pg holds at
    // this moment.
    doc_.paginas << pg;
}

void TFormRelat_Gr_ComprovanteRecibo::Visualizar() const { VisualizaRelatorio(doc_, QStringLiteral("RECIBO")); }
