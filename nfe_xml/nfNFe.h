// In-memory NF-e of layout 2.00: one plain class per group of the layout,
// one member per tag, collections for the repeating groups. No checks here;
// the writer checks the values.
#pragma once

#include "nfe_xml/nfConversao.h"
#include "nfe_xml/nfProcNFe.h"
#include "nfe_xml/nfSignature.h"
#include "nfe_xml/nfTipos.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace nfe {

// Name, UF and municipality code written for an address abroad.
inline const QString NOME_MUNICIPIO_EXTERIOR = QStringLiteral("EXTERIOR");
// A foreign address uses this UF together with the name above and the code below, so the three
// constants have to change together.
inline const QString UF_EXTERIOR = QStringLiteral("EX");
constexpr int CODIGO_MUNICIPIO_EXTERIOR = 9999999;

// Owning collection of items. Assigning one collection to another copies
// the items; the target keeps its own object.
template <class T>
class TColecao
{
public:
    // Starts empty, with no items allocated. The items live on the heap through the unique_ptr
    // vector below and die with the collection.
    TColecao() = default;
    // The copy is deep: items that hold collections themselves, such as a volume with its seals,
    // bring copies of those too. T must therefore be copyable wherever a collection of it is
    // copied.
    TColecao(const TColecao &o) { Assign(o); }
    TColecao &operator=(const TColecao &o)
    {
        if (this != &o)
            Assign(o);
        return *this;
    }
    // Returns a reference to a new default item for the caller to fill in. It stays valid while
    // more items are added, because the vector may move its pointers but not the items; Delete,
    // Clear or an assignment to the collection ends it.
    T &Add()
    {
        itens.push_back(std::make_unique<T>());
        return *itens.back();
    }
    // Indexes start at 0. at() throws std::out_of_range past the end, and for a negative index as
    // well, since -1 cast to size_t becomes a huge number.
    T &Items(int i) { return *itens.at(static_cast<size_t>(i)); }
    const T &Items(int i) const { return *itens.at(static_cast<size_t>(i)); }
    T &operator[](int i) { return Items(i); }
    const T &operator[](int i) const { return Items(i); }
    int Count() const { return static_cast<int>(itens.size()); }
    void Clear() { itens.clear(); }
    // i must lie between 0 and Count() - 1. Later items move down by one: after Delete(0) the
    // former item 1 answers to index 0, so a loop that deletes should run from the end.
    void Delete(int i) { itens.erase(itens.begin() + i); }
    void Assign(const TColecao &o)
    {
        // The copies are built in a separate vector and swapped in at the end. If copying an item
        // throws, the target still has its former items; after the swap the former ones are freed
        // with novos.
        std::vector<std::unique_ptr<T>> novos;
        novos.reserve(o.itens.size());
        for (const auto &it : o.itens)
            novos.push_back(std::make_unique<T>(*it));
        itens.swap(novos);
    }

private:
    std::vector<std::unique_ptr<T>> itens;
};

class TInfNFe
{
public:
    QString ID;
    // A version that was not set, or was set to zero or less, reads as 2.0; SetVersao(1.1) reads
    // back as 1.1. Code that needs the version should come through here, as the raw field is 0 in
    // a new object.
    double Versao() const { return FVersao > 0 ? FVersao : 2.0; }
    void SetVersao(double v) { FVersao = v; }
    QString VersaoStr() const;

private:
    double FVersao = 0;
};

class TRefNF
{
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
};

// Unlike TRefNF, the issuer may be a person (CNPJCPF) and has an IE, and modelo is text: it can
// keep a leading zero such as \"04\", which the int of TRefNF would turn into 4.
class TRefNFP
{
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo;
    int serie = 0;
    int nNF = 0;
};

class TRefECF
{
public:
    TnfECFModRef modelo = ECFModRefVazio;
    QString nECF;
    QString nCOO;
};

// One item has room for every kind of referenced document and no field telling which kind it is.
// Code that reads it has to find out from the members that are filled.
class TNFrefCollectionItem
{
public:
    QString refNFe;
    QString refCTe;
    TRefNF RefNF;
    TRefNFP RefNFP;
    TRefECF RefECF;
};
using TNFrefCollection = TColecao<TNFrefCollectionItem>;

// The enum members start at real choices, not at an empty state: a new object is an entry note, in
// normal emission, for the production environment. Code that builds an exit or a test document
// must set tpNF and tpAmb itself.
class TIde
{
public:
    int cUF = 0;
    int cNF = 0;
    QString natOp;
    TnfIndicadorPagamento indPag = ipVista;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    // The dates start as null QDateTime values, which DataVazia reports as empty, just as it does
    // for 30 December 1899.
    QDateTime dEmi;
    QDateTime dSaiEnt;
    // Date and time of leaving are two members; setting dSaiEnt does not fill this one.
    QDateTime hSaiEnt;
    TnfTipoNFe tpNF = tnEntrada;
    int cMunFG = 0;
    TNFrefCollection NFref;
    TRefNFP *refNFP = nullptr; // never created: a producer note travels in NFref
    TnfTipoImpressao tpImp = tiRetrato;
    TnfTipoEmissao tpEmis = teNormal;
    int cDV = 0;
    TnfTipoAmbiente tpAmb = taProducao;
    TnfFinalidadeNFe finNFe = fnNormal;
    TnfProcessoEmissao procEmi = peAplicativoContribuinte;
    QString verProc;
    QDateTime dhCont;
    QString xJust;
};

class TenderEmit
{
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    // Held as a number, so leading zeros are lost: the postcode 01001-000 is kept as 1001000. Text
    // made from it has to be padded back to eight digits.
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
};
using TenderDest = TenderEmit;

class TEmit
{
public:
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TnfCRT CRT = crtRegimeNormal;
};

class TAvulsa
{
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    QDateTime dEmi;
    Currency vDAR;
    QString repEmi;
    QDateTime dPag;
};

class TDest
{
public:
    QString CNPJCPF;
    QString xNome;
    TenderDest EnderDest;
    QString IE;
    QString ISUF;
    QString Email;
};

// Pick-up and delivery places share this one type through the aliases below, so a member added
// here appears in both and overloads cannot tell them apart.
class TLocal
{
public:
    QString CNPJCPF;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
};
using TRetirada = TLocal;
using TEntrega = TLocal;

// Belongs to one import declaration: the items sit in the adi collection of TDICollectionItem and
// are copied and destroyed with it.
class TAdiCollectionItem
{
public:
    int nAdicao = 0;
    int nSeqAdic = 0;
    QString cFabricante;
    Currency vDescDI;
};
using TAdiCollection = TColecao<TAdiCollectionItem>;

class TDICollectionItem
{
public:
    QString nDi;
    QDateTime dDi;
    QString xLocDesemb;
    QString UFDesemb;
    QDateTime dDesemb;
    QString cExportador;
    TAdiCollection adi;
};
using TDICollection = TColecao<TDICollectionItem>;

// Measures such as pot, Cilin and the weights are text here and are kept exactly as given;
// arithmetic on them needs a conversion first.
class TveicProd
{
public:
    TnfTipoOperacao tpOP = toVendaConcessionaria;
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString CombDescricao() const;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    TnfCondicaoVeiculo condVeic = cvAcabado;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;
};

class TmedCollectionItem
{
public:
    QString nLote;
    Currency qLote;
    QDateTime dFab;
    QDateTime dVal;
    Currency vPMC;
};
using TmedCollection = TColecao<TmedCollectionItem>;

class TarmaCollectionItem
{
public:
    TnfTipoArma tpArma = taUsoPermitido;
    QString nSerie;
    QString nCano;
    QString descr;
};
using TarmaCollection = TColecao<TarmaCollectionItem>;

class TCIDE { public: Currency qBCProd, vAliqProd, vCIDE; };
class TICMSComb { public: Currency vBCICMS, vICMS, vBCICMSST, vICMSST; };
class TICMSInter { public: Currency vBCICMSSTDest, vICMSSTDest; };
class TICMSCons { public: Currency vBCICMSSTCons, vICMSSTCons; QString UFcons; };

class TComb
{
public:
    int cProdANP = 0;
    QString CODIF;
    Currency qTemp;
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
};

// DI, med and arma are collections, so Count() shows whether they are used. veicProd and comb are
// plain members that exist for every product, so their use can be told only from their values.
class TProd
{
public:
    QString cProd;
    int nItem = 0;
    QString cEAN;
    QString xProd;
    QString NCM;
    QString EXTIPI;
    QString CFOP;
    QString uCom;
    Currency qCom;
    // A double, as is vUnTrib, so prices with more than four decimals survive: 0.123456 stays as
    // it is, while Currency would round it to 0.1235.
    double vUnCom = 0;
    Currency vProd;
    QString cEANTrib;
    QString uTrib;
    Currency qTrib;
    double vUnTrib = 0;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    // A new product counts towards the total of the note unless this is changed.
    TnfIndicadorTotal IndTot = itSomaTotalNFe;
    TDICollection DI;
    QString xPed;
    int nItemPed = 0;
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    TComb comb;
};

// Holds the members of all the ICMS variants side by side. Which of them matter depends on CST or,
// when CSOSN is not csosnVazio, on CSOSN. The amounts start at zero, so a zero does not tell a
// missing value from a given one.
class TICMS
{
public:
    TnfOrigemMercadoria orig = oeNacional;
    TnfCSTIcms CST = cst00;
    TnfCSOSNIcms CSOSN = csosnVazio;
    TnfDeterminacaoBaseIcms modBC = dbiMargemValorAgregado;
    Currency pRedBC, vBC, pICMS, vICMS;
    TnfDeterminacaoBaseIcmsST modBCST = dbisPrecoTabelado;
    Currency pMVAST, pRedBCST, vBCST, pICMSST, vICMSST;
    QString UFST;
    Currency pBCOp, vBCSTRet, vICMSSTRet;
    TnfMotivoDesoneracaoICMS motDesICMS = mdiTaxi;
    Currency pCredSN, vCredICMSSN, vBCSTDest, vICMSSTDest;
};

// The tax may rest on a value and a percentage (vBC, pIPI) or on a quantity and an amount per unit
// (qUnid, vUnid); both pairs have their place and nothing here keeps them exclusive.
class TIPI
{
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    int qSelo = 0;
    QString cEnq;
    TnfCstIpi CST = ipi00;
    Currency vBC, qUnid, vUnid, pIPI, vIPI;
};

class TII { public: Currency vBc, vDespAdu, vII, vIOF; };

class TPIS
{
public:
    TnfCstPis CST = pis01;
    Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};

class TPISST { public: Currency vBc, pPis, qBCProd, vAliqProd, vPIS; };

class TCOFINS
{
public:
    TnfCstCofins CST = cof01;
    Currency vBC, pCOFINS, vCOFINS, vBCProd, vAliqProd, qBCProd;
};

class TCOFINSST { public: Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS; };

class TISSQN
{
public:
    Currency vBC, vAliq, vISSQN;
    int cMunFG = 0;
    int cListServ = 0;
    TnfISSQNcSitTrib cSitTrib = ISSQNcSitTribVazio;
};

// Every tax group is present by value in every item, so reading one needs no null check. An unused
// group just holds its starting values, which for ICMS, IPI, PIS and COFINS include a real CST.
class TImposto
{
public:
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
};

// The item number is Prod.nItem, a stored value independent of the position in the collection.
// Inserting by Add or removing by Delete does not renumber it.
class TDetCollectionItem
{
public:
    TProd Prod;
    TImposto Imposto;
    QString infAdProd;
};
using TDetCollection = TColecao<TDetCollectionItem>;

// The totals are stored, not computed: changing the items in Det leaves them as they were. Sums in
// Currency are exact, so 0.10 + 0.20 is 1000 + 2000 ten-thousandths, equal to 0.30.
class TICMSTot
{
public:
    Currency vBC, vICMS, vBCST, vST, vProd, vFrete, vSeg, vDesc, vII, vIPI, vPIS, vCOFINS, vOutro, vNF;
};
class TISSQNtot { public: Currency vServ, vBC, vISS, vPIS, vCOFINS; };
class TretTrib { public: Currency vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev; };

class TTotal
{
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
};

class TTransporta
{
public:
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;
};

class TretTransp
{
public:
    Currency vServ, vBCRet, pICMSRet, vICMSRet;
    QString CFOP;
    int cMunFG = 0;
};

class TveicTransp
{
public:
    QString placa;
    QString UF;
    QString RNTC;
};

// A type of its own with the members of TveicTransp, so a function taking a TveicTransp reference
// serves the vehicle and its trailers alike.
class TreboqueCollectionItem : public TveicTransp {};
using TreboqueCollection = TColecao<TreboqueCollectionItem>;

class TLacresCollectionItem { public: QString nLacre; };
using TLacresCollection = TColecao<TLacresCollectionItem>;

// The weights are Currency here, with four decimals, whereas the weights of TveicProd are text.
// The seals belong to the volume and are copied with it.
class TVolCollectionItem
{
public:
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection Lacres;
};
using TVolCollection = TColecao<TVolCollectionItem>;

class TTransp
{
public:
    TnfModalidadeFrete modFrete = mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TreboqueCollection Reboque;
    QString vagao;
    QString balsa;
};

class TFat
{
public:
    QString nFat;
    Currency vOrig, vDesc, vLiq;
};

class TDupCollectionItem
{
public:
    QString nDup;
    QDateTime dVenc;
    Currency vDup;
};
using TDupCollection = TColecao<TDupCollectionItem>;

class TCobr
{
public:
    TFat Fat;
    TDupCollection Dup;
};

class TobsContCollectionItem { public: QString xCampo; QString xTexto; };
using TobsContCollection = TColecao<TobsContCollectionItem>;
// Same members as TobsContCollectionItem but a separate type, so the two collections cannot be
// assigned to each other by mistake.
class TobsFiscoCollectionItem { public: QString xCampo; QString xTexto; };
using TobsFiscoCollection = TColecao<TobsFiscoCollectionItem>;
class TprocRefCollectionItem { public: QString nProc; TnfIndicadorProcesso indProc = ipSEFAZ; };
using TprocRefCollection = TColecao<TprocRefCollectionItem>;

class TInfAdic
{
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

class TExporta { public: QString UFembarq; QString xLocEmbarq; };
class TCompra { public: QString xNEmp; QString xPed; QString xCont; };

class TForDiaCollectionItem { public: int dia = 0; Currency qtde; };
using TForDiaCollection = TColecao<TForDiaCollectionItem>;
class TDeducCollectionItem { public: QString xDed; Currency vDed; };
using TDeducCollection = TColecao<TDeducCollectionItem>;

class TCana
{
public:
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor, vTotDed, vLiqFor;
};

// The whole document in one object. The groups are held by value and never null; an optional group
// that was not filled shows only in its empty members.
class TNFe
{
public:
    TNFe();
    // A document can be neither copied nor, as a result, moved: pass it by reference or hold it
    // through a pointer. A collection of documents could not be copied either, since Assign needs
    // the copy constructor.
    TNFe(const TNFe &) = delete;
    TNFe &operator=(const TNFe &) = delete;

    // procNFe has a Schema member of its own with the same starting value; assigning this one does
    // not change that one.
    TnfSchema schema = TsPL005c;
    TInfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TSignature signature;
    TProcNFe procNFe;
};

} // namespace nfe
