// The goods receipt filled from the supplier's NF-e: the import screen
// chooses and links the note, the floor reads the rest of it.
#include "purchasing/recebimento/UnitCompraRecebimento.h"

#include "purchasing/documento/NotaFornecedor.h"
#include "purchasing/recebimento/UnitCompraRecebimentoXML.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// Everything needed from the dialog is copied out first. Then Novo resets the receipt and the note
// is written field by field, the supplier before the item rows and the rows before the
// recalculation.
void TFormCompraRecebimento::ImportardoXMLNFe1Click()
{
    TFormCompraRecebimentoXML xml(this);
    xml.SetTag(0);
    Dialogos::Executa(xml);
    // Leaving here keeps the receipt on screen as it was, because Novo has not run yet.
    if (!xml.confirmado) return;

    // what the import screen holds, before the receipt is cleared
    tOrigemRecebimentoXml origem;
    origem.numero = xml.edtNumero->text();
    origem.emissao = xml.edtEmissao->text();
    origem.cnpj = xml.edtCNPJ->text();
    origem.local = xml.boxPontoEstoque->currentText().trimmed();
    for (const tItemNotaFornecedor &it : xml.Itens()) origem.produtos << it.codprod;
    const QString arquivo = xml.lblXmlFile->text();

    // The order number is carried across Novo and linked again. Text that is not a positive
    // number, such as an empty field, skips the linking.
    const QString pedido = edtPedido->text().trimmed();
    Novo();
    edtPedido->setText(pedido);
    if (pedido.toInt() > 0) edtPedidoExit();
    const tRecebimento r = RecebimentoDaNota(origem, seqItem_);

    for (int i = 0; i < edtTipoNota->count(); ++i)
        if (edtTipoNota->itemText(i).startsWith(r.modelo)) edtTipoNota->setCurrentIndex(i);
    edtTipoNotaClick();
    edtChaveNfe->setText(r.chave);
    edtNumero->setText(r.numero > 0 ? QString::number(r.numero) : QString());
    edtEmissao->SetData(r.emissao);
    edtSerie->setText(r.serie);
    edtDtEntrada->SetData(r.dtEntrada);
    // arquivoXml is set on the last line of this method, so leaving here does not attach this
    // note's file to the receipt.
    if (r.fornec == 0) Abort();  // "Fornecedor não cadastrado." was shown
    edtFornec->setText(QString::number(r.fornec));
    edtFornecExit();
    // The regime codes start at 1 and the list at 0: 3 selects index 2, while 0 gives -1, which is
    // no selection.
    edtCRT->setCurrentIndex(r.crt - 1);

    for (const tItemRecebimento &it : r.itens) {
        // seqItem_ ends at the highest sequence whatever the row order: from 0, items 2, 5 and 3
        // leave 5.
        seqItem_ = std::max(seqItem_, it.seq);
        EscreveLinha(gridItens->Adicionar(QStringList()), it);
    }
    edtBaseIcms->SetValor(r.baseIcms);
    edtValorIcms->SetValor(r.valorIcms);
    edtBaseSubst->SetValor(r.baseSubst);
    edtValorSubst->SetValor(r.valorSubst);
    edtValorItens->SetValor(r.valorItens);
    edtFreteN->SetValor(r.freteN);
    edtSeguro->SetValor(r.seguro);
    edtDesconto->SetValor(r.desconto);
    edtOutros->SetValor(r.outros);
    edtIPI->SetValor(r.ipi);
    edtTotalNota->SetValor(r.valorTot);
    edtValorFcp->SetValor(r.valorFcp);
    edtPIS->SetValor(r.pis);
    edtCOFINS->SetValor(r.cofins);
    AtualizaCalculo(false);
    if (!gridItens->Vazia()) gridItens->SetRow(1);
    arquivoXml = arquivo;
}
