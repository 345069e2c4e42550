// The NF-e text file of a saved note (model 55) in UniNFe's TXT layout 4.00,
// which UniNFe turns into the signed XML: the driver GerarNFeTxt, its blocks
// and the writer's state the blocks share.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QString>

// State of the writer: filled while one file is written, read by the later
// blocks and, after the generation, by the sending.
struct tNFeTxtEstado
{
    QString Arquivo;             // full path of the text file
    QDateTime DataEmissao;       // fc_nf.emissao
    QString OperacaoNota;        // trimmed fc_nf.operacao ("EN" entry note)
    QString UFEmitente, UFDestinatario;
    QString IndFinal;            // "1" person or non-contributor, else "0"
    QString IndIEDest;           // "1", "2" or "9"
    bool NotaDevolucao = false;  // every CFOP of the items is a return one
    bool SemPagamento = false;   // some CFOP marks an operation without payment
    bool EmitenteES = false;
    bool TemCst020 = false;
    int CRT = 3;                 // 1 or 3, as written in line C

    // Item accumulators. The FCP ones are cleared once per file, the others
    // at the start of the item block.
    Currency TotBaseFCP, TotValorFCP, TotBaseFCPST, TotValorFCPST, TotBaseFCPSTRet, TotValorFCPSTRet;
    Currency TotTributos, TotFCPUFDest, TotICMSUFDest, TotICMSUFRemet, TotPIS, TotCOFINS, TotCreditoSN;

    // Sums of the item lines as written, cleared at the start of the item
    // block: the note's totals line writes them and the note's header must
    // agree with them.
    struct Somas
    {
        Currency vBC, vICMS, vICMSDeson, vFCP, vBCST, vST, vFCPST, vFCPSTRet;
        Currency vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vOutro;
        // FCP of items whose ICMS line leaves it out for the destination share
        // (the note's header counts it with the other FCP)
        Currency FCPForaDaLinha;
        Currency vNF() const
        {
            return vProd - vDesc - vICMSDeson + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI + vIPIDevol;
        }
    } SomaItens;

    // Payment block.
    Currency TotalParcelas;      // what the order's installments add up to under NFBelcor
    int VendaReferenciada = 0;   // the order of the note's "V" reference

    // Set by the caller around a call: the file is meant for the
    // government's free issuing program (procEmi 3).
    bool GerarParaEmissorGoverno = false;
    // Set by the caller around a call: the file is a scratch copy nothing
    // reads afterwards (the note register's check that its note can be
    // written), so it is not forced to the disk.
    bool Rascunho = false;
};
tNFeTxtEstado &NFeTxtEstado();

// Writes the note fc_nf.codigo = `codigo`. A non-blank `arquivo` is the
// file written; a blank one loads the NF-e environment of the note's branch
// and writes "nf.txt" in UniNFe's send folder. True when every block was
// written; a refusal shows its message and aborts the caller's operation
// silently (EAbort), leaving no file at that name. Runs inside the caller's
// transaction when one is open (the NFBelcor rewrite of the order's
// receivables is part of it).
bool GerarNFeTxt(int codigo, const QString &arquivo);

// The blocks, in the order GerarNFeTxt writes them on the open file.
void NFeTxt_BlocoB(int codigo);
void NFeTxt_BlocoC(int codigo);
void NFeTxt_BlocoE(int codigo);
void NFeTxt_BlocoG(int codigo);
void NFeTxt_BlocoI(int codigo);
void NFeTxt_BlocoW(int codigo);
void NFeTxt_BlocoX(int codigo);
void NFeTxt_BlocoY(int codigo);
void NFeTxt_BlocoZ(int codigo);
