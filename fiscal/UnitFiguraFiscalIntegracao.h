// "Integração de Tributação Fiscal": the products' tax classification goes
// out to the review service chosen by the setting TipoIntegracaoFiscal
// (1 Alerta Fiscal and 2 Taxpertise as a workbook, 3 ComoTributar as a CSV)
// and the reviewed classification comes back (revision XML, or CSV for the
// third) into the grid; F7 writes the grid into the product register in one
// transaction.
#pragma once

#include "frame/dataforms/FormRegLancto.h"

#include <QStringList>

class QPushButton;
class TDataSet;

// Any query as a workbook: row 1 the fields' display names, one row per
// record from row 2, sheet "Plan1". `arquivo` is the name without extension:
// the workbook is written as `arquivo` + ".xlsx" (its folder created when
// missing) and that path is returned; "Processo concluído com êxito em " +
// the path is shown. Stops (EAbort) when it cannot be saved.
QString ExportaConsultaExcel(TDataSet &qry, const QString &arquivo);

// The products sold in the last year (one row per product and barcode) as the
// workbook of service 1 ("alertafiscal/alertafiscal") or 2 (the branch CNPJ's
// digits + "_taxpertise" in "taxpertise"); `arquivo` receives its path.
// Service 1 marks the listed products pending ("P"), keeping reviewed ones.
// Stops silently when there is nothing to send, with a message for any other
// service.
void GeraPlanilhaIntegradorFiscal(QString &arquivo);
// The active ordinary products as "comotributar/comotributar.csv" (service 3).
void GeraCsvComoTributar(QString &arquivo);

// A rate as the revision gives it, without the trailing zeros of its
// fraction (and the point when nothing is left after it).
QString DecimalRevisao(const QString &valor);
// The ICMS situation letter of a CST or CSOSN: 0, 51, 101, 102 "T"; 40, 50,
// 300 "I"; 41, 400 "N"; 60, 500 "F"; any other number "".
QString LetraIcmsDoCst(int cst);

// True when the product's stored classification differs from the given one.
// A product that does not exist, or a situation that is not a number, shows
// "Há inconsistência no cadastro do código: ..."; a missing product then
// never differs (there is nothing to write).
bool ProdutoDifereRevisao(const QString &codigo, const QString &ncm, const QString &aliqPis, const QString &cest,
                          const QString &cstIcms, const QString &aliqIcms, const QString &natReceita,
                          const QString &cstPisCofinsEntrada, const QString &cstPisCofinsSaida, const QString &aliqCofins);

class TFormFiguraFiscalIntegracao : public TFormRegLancto
{
    Q_OBJECT
public:
    enum Coluna {
        ColCodigo, ColDescricao, ColNcm, ColAliqPis, ColAliqCofins, ColCstPisCofinsSaida, ColCstPisCofinsEntrada,
        ColAliqIcms, ColCstIcms, ColNatReceita, ColCest
    };
    static QStringList Titulos();

    explicit TFormFiguraFiscalIntegracao(QWidget *parent = nullptr);

    QPushButton *btnGeraXLSInicial = nullptr;
    QPushButton *btnImportaXLS = nullptr;

    void btnGeraXLSInicialClick();
    void btnImportaXLSClick();
    // Add the rows of a revision file below those already in the grid.
    void LerXmlRevisaoComoTexto(const QString &arquivo);
    void LerCsvRevisaoComoTextoComoTributar(const QString &arquivo);
    // Writes one grid row into its product; stops (the whole F7 undone) when
    // the product, its ICMS rate or its PIS/COFINS row is not registered.
    void AtualizaProdutoRevisao(int linha);

protected:
    void processaF7() override;
    void procPosFinalizacao() override;

private:
    void preparaGrid();
};
